# 4,500 nested empty folders, and a broken map far below the depth that a listing goes to: the
# listing stops at its depth with a line that names the folder, and the level plays.
prepare() {
    python3 - <<'PYTHON'
import os
top = os.open("pack", os.O_RDONLY | os.O_DIRECTORY)
at = top
for depth in range(4500):
    os.mkdir("d", dir_fd=at)
    inner = os.open("d", os.O_RDONLY | os.O_DIRECTORY, dir_fd=at)
    if depth == 2500:
        with open(os.open("Broken.map.json", os.O_WRONLY | os.O_CREAT, 0o600, dir_fd=inner), "w") as f:
            f.write("{ not a map")
    if at != top:
        os.close(at)
    at = inner
PYTHON
}
ARGUMENTS+=" --dev"
EXPECT_LINE='pack/(d/){128}d is not listed: it lies deeper than 128 folders'
EXPECT_OUTCOME=played
EXPECT_STATUS=0
