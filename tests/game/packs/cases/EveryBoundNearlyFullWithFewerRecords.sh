# As EveryBoundNearlyFullAtOnce, with fewer records, so that the catalogues fit: the budget is
# passed later in the load, between the steps that name their work, and the line names the level.
EMPTY_UNITS=300000
source "$(dirname "${BASH_SOURCE[0]}")/EveryBoundNearlyFullAtOnce.sh"
EXPECT_LINE='The level needs more than the 512 MiB of memory that it may hold, while loading Campaign/World02/Pack\.'
