# The guards of the game's budget, of what it trusts a pack with, and of the checks themselves; each
# with the change that takes it away and the test that must then fail. Sourced by ./try.
#   mutant NAME FILE SED_SCRIPT TEST

unit() { echo "ctest --test-dir build/release --no-tests=error -R '$1'"; }
packs() { echo "tests/game/packs/run build/release $*"; }
# The runner on cases that must end as ones that could not be prepared.
unprepared() {
    local case
    for case in "$@"; do
        echo -n "tests/game/packs/run build/release tests/mutants/cases/$case.sh |"
        echo -n " grep -q '^SKIPPED $case: could not be prepared' && "
    done
    echo true
}

# The hostile packs' runner, each rule against a program that only it sees through.
standins=tests/game/packs/standins
mutant RunnerFailsASignal tests/game/packs/run \
    's/elif \[ "\$status" -ge 128 \] && /elif false \&\& /' \
    "$(packs --stand-in $standins/CrashesAtExit --generated 1 24)"
mutant RunnerWantsAReport tests/game/packs/run \
    's/faults+=("left no report")/:/' \
    "$(packs --stand-in $standins/PlaysNothing --generated 1 24)"
mutant RunnerFailsTheTimeLimit tests/game/packs/run \
    's/elif \[ "\$optimised" = 1 \] \&\& grep -qE -- "\$time_limit_line" run.txt; then/elif false; then/' \
    "$(packs --stand-in $standins/GivesUp --generated 1 24)"
mutant RunnerWantsEveryFrame tests/game/packs/run \
    's/if outcome == "unfinished" and (not frames or report.get("frames") != int(frames)):/if False:/' \
    "$(packs --stand-in $standins/StopsAfterAFrame --generated 1 24)"
mutant RunnerWantsTheBoundsKept tests/game/packs/run \
    's/if bound.get("peak", 0) > bound.get("figure", 0):/if False:/' \
    "$(packs --stand-in $standins/PassesItsMemory --generated 1 24)"
mutant RunnerWantsEveryStepPrepared tests/game/packs/run \
    "s/trap 'unprepared \"\$BASH_COMMAND\"' ERR/:/" "$(unprepared GrowMapOfAnotherLayout)"
mutant GrowMapWantsTheFirstLevelsLayout tests/game/packs/making.sh \
    's/if (wanted\[part\] && seen\[part\] != 1) {/if (0) {/' "$(unprepared GrowMapOfAnotherLayout)"
mutant EditsMustChangeTheirFile tests/game/packs/making.sh \
    's/\[ "\$(cksum <"\$1")" != "\$before" \] ||/true ||/' "$(unprepared EditThatChangesNothing)"

# What the terminal is shown, and what a line may give away.
mutant DirectionIsolates platform/core/Terminal.cpp \
    's/(c >= 0x2066 && c <= 0x2069)/false/' "$(unit '^Terminal\.')"
mutant PasswordsOfAddressesHidden platform/core/Text.cpp \
    '/^std::string WithoutUserInfo/,/^}/ s/append("\*\*\*")/append(text.substr(span->Start, span->End - span->Start))/' \
    "$(unit '^(Terminal|Text)\.')"

# The branches that no test reached: over-aligned allocations, the programs that the game
# starts, and a pack's listing.
mutant CeilingOfOverAlignedNew platform/allocation/CountingAllocation.cpp \
    '/^void\* TakeAligned/,/^}/ s/!Memory::Allows(size, Memory::AllocationCeiling())/false/' \
    "$(unit '^MemoryAccount\.')"
mutant LeftoversEndWithTheProgram platform/core/Process.cpp \
    '/exited = true;/,/reap();/ s/kill(-child, SIGKILL);//' "$(unit '^Process\.')"
mutant ListingDepth platform/core/Folder.cpp \
    's/if (m_open.size() > static_cast<size_t>(m_bounds.Depth)) {/if (false) {/' \
    "$(unit '^FolderListing\.')"

# The memory account, and what it gives back to the system.
mutant ReserveGivesBackItsAddressSpace platform/core/MemoryAccount.cpp \
    's/^        munmap(mapping, Reserve);$/        (void)mapping;/' "$(unit '^MemoryAccount\.')"
mutant ReserveLiftsTheCeiling platform/core/MemoryAccount.cpp \
    's/^    Detail::CeilingLift.store(Reserve, std::memory_order_relaxed);$/    ;/' \
    "$(unit '^MemoryAccount\.')"
mutant CeilingOfNew platform/allocation/CountingAllocation.cpp \
    '/^void\* Take(size_t size)/,/^}/ s/!Memory::Allows(size, Memory::AllocationCeiling())/false/' \
    "$(unit '^MemoryAccount\.')"
mutant ResidentCeiling platform/core/MemoryAccount.cpp \
    's/if (ResidentIsWatched \&\& resident > ceiling) \[\[unlikely\]\] {/if (false) {/' "$(unit '^MemoryAccount\.')"
mutant FreedMemoryGivenBack platform/core/MemoryAccount.cpp \
    's/if (height > now && height - now >= FallWorthGivingBack) \[\[unlikely\]\] {/if (false) {/' \
    "$(unit '^MemoryAccount\.')"

mutant SystemRefusalOfAScriptsBlockNoted platform/lua/Machine.cpp \
    's/^        Platform::Memory::NoteFailure(newSize > charged ? newSize - charged : 0);$//' \
    "$(unit '^MemoryAccount\.')"
mutant SystemRefusalOfALibrarysBlockNoted platform/core/LibraryHeap.cpp \
    's/^        NoteFailure(size);$//' "$(unit '^MemoryAccount\.')"
mutant SystemRefusalOfALibrarysGrownBlockNoted platform/core/LibraryHeap.cpp \
    's/^        NoteFailure(size > old ? size - old : 0);$//' "$(unit '^MemoryAccount\.')"
mutant LuaBlocksCountedAsTheyAreSetAside platform/lua/Machine.cpp \
    's/Platform::Memory::Charge(malloc_usable_size(moved));/Platform::Memory::Charge(newSize);/' \
    "$(unit '^LuaState\.')"

# The decoders of a pack's files.
mutant PngSideFromItsHeader platform/render/Png.cpp \
    's/if (std::max(width, height) > uint32_t{LargestSide}) {/if (false) {/' \
    "$(unit '^Png\.') && $(packs tests/game/packs/cases/PngOf16384By16384.sh)"
mutant PngNoPixelsPastTheRows platform/render/Png.cpp \
    's/if (decoding.ReadingRows && PastTheRows(png, decoding) &&/if (false \&\&/' \
    "$(unit '^Png\.')"
mutant PngDecoderFreedWhenNotMadeWhole platform/render/Png.cpp \
    's/^            png_destroy_read_struct(&m_png, &m_info, nullptr);$//' "$(unit '^Png\.')"
mutant PngSettingsWhereTheDecoderCanJumpBack platform/render/Png.cpp \
    '/^bool SetUp/,/^}/ s/if (setjmp(png_jmpbuf(png))) {/if (false) {/' "$(unit '^Png\.')"
mutant Woff2UnpackedInTheAccount platform/ui/text/FontUnpacking.cpp \
    's/^extern "C" BrotliDecoderResult BrotliDecoderDecompress(/extern "C" BrotliDecoderResult Unused(/' \
    "$(unit '^FontTest\.')"
mutant Woff2RefusedWhereTheDecoderIsNotOurs platform/ui/text/Font.cpp \
    's/if (m_face->Bytes.starts_with("wOF2") \&\& unpacking.Peak() == 0) {/if (false) {/' \
    "$(unit '^UnexportedDecoderTest\.')"
mutant VorbisWithinItsBuffer platform/audio/AudioClip.cpp \
    's/constexpr int VorbisDecoderBytes = 4 << 20;/constexpr int VorbisDecoderBytes = 1 << 30;/' \
    "$(unit '^Vorbis\.')"
mutant FontFaceWithinItsEms platform/ui/text/Font.cpp \
    's/if (!(std::max({width, height, m_lineHeight}) <= LargestEms) || m_lineHeight <= 0) {/if (m_lineHeight <= 0) {/' \
    "$(unit '^FontTest\.')"
mutant FontGlyphWithinItsEms platform/ui/text/Font.cpp \
    's/if (std::max(glyph->metrics.width, glyph->metrics.height) > Largest) {/if (std::max(glyph->metrics.width, glyph->metrics.height) > Largest * 1000) {/' \
    "$(unit '^FontTest\.')"

# A pack's listing and what it may reach.
mutant ListingEntries platform/core/Folder.cpp \
    's/if (++m_entries > m_bounds.Entries) {/if (++m_entries == 0) {/' "$(unit '^FolderListing\.')"
mutant ReadsOnlyBeneathThePack platform/core/Folder.cpp \
    's/how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;/how.resolve = RESOLVE_NO_MAGICLINKS;/' \
    "$(unit 'FolderTest\.')"

# What a pack is trusted with: no code of its own, and the baker's folder the player's alone.
mutant PackSuppliesNoCode platform/assets/Assets.cpp \
    's/Assets::IsCode(address);/Assets::IsCode(address) \&\& false;/' \
    "$(unit '^AssetsTest\.') && $(packs tests/game/packs/cases/MenuLuaInAPack.sh)"
mutant PackShadersAreCode assets/Labels.json 's|, "Assets/Shaders/\*"||' \
    "$(unit '^AssetsTest\.')"
mutant BakedFolderOfAnotherUser platform/services/folders/OwnFolder.cpp \
    's/if (status.st_uid != geteuid()) {/if (false) {/' "$(unit '^(OwnFolder|OverlayTest)\.')"
mutant LinksOnlyToAnHttpsPage platform/services/system/Device.cpp \
    '/^void OpenLink/,/^}/ s/if (address.empty()) {/if (false) {/' "$(unit '^Device\.')"
mutant BakerRefusesATileSetTheGameWouldNot tools/baker/maps/TileSetRecipe.cpp \
    's/Platform::RequireJsonValues(set.ToJson());/(void)set.ToJson();/' "$(unit '^MapRecipeTest\.')"

# The programs that the game starts, and the stops that it hears.
mutant StopsHeardFromTheStart game/main.cpp \
    's/gnu::section(".preinit_array")/gnu::section(".data.rel.ro.unheard")/' \
    "$(unit '^StopTest\.|GameTest\.AStopSoonAfterTheStart')"
mutant LauncherHoldsStopsBackFromItsFirstInstruction game/launcher/main.cpp \
    's/"    syscall\\n"/"    nop\\n"/' "$(unit '^(StopTest|LauncherTest)\.')"
mutant LauncherEscapesWhatDrivesTheTerminal game/launcher/main.cpp \
    's/} else if (length > 1 \&\& Hidden(c)) {/} else if (length > 1 \&\& Hidden(c) \&\& false) {/' \
    "$(unit '^LauncherTest\.SaysWhyTheGameCannotBeStarted$')"
mutant LauncherFindsTheGameWithoutProc game/launcher/main.cpp \
    's/given ? realpath(given, nullptr)/!given ? realpath(given, nullptr)/' \
    "$(unit '^LauncherTest\.FindsTheGameWhereProcIsNotMounted$')"
mutant OpenerFindsSigpipeAsAnyProgramDoes platform/services/system/Device.cpp \
    's/sigaction(SIGPIPE, &standard, nullptr);/(void)standard;/' \
    "$(packs tests/game/packs/cases/MenuLuaThatOpensAMailLink.sh)"

# A crowd weighed from its sums of squared radii must answer as the visit of every agent would.
mutant CrowdLowerBoundLeavesRoomForRounding engine/simulation/movement/CrowdDensity.cpp \
    's/FloatBelow(deep.Sum \* (1 - rounding) - deep.Error)/FloatBelow(deep.Sum)/' \
    "$(unit '^CrowdDensity\.')"
mutant CrowdUpperBoundLeavesRoomForRounding engine/simulation/movement/CrowdDensity.cpp \
    's/FloatAbove(all.Sum \* (1 + rounding) + all.Error)/FloatAbove(all.Sum)/' \
    "$(unit '^CrowdDensity\.')"
mutant CrowdOfOneIsNoCrowd engine/simulation/movement/CrowdDensity.cpp \
    's/deep.Known \&\& deep.Count >= 2/deep.Known/' "$(unit '^CrowdDensity\.')"
mutant CrowdCountsWhereAgentsStandNow platform/navigation/Crowd.cpp \
    's/within - m_gridDrift \* (1 + 0x1p-40)/within/' "$(unit '^CrowdDensity\.')"
mutant CrowdCountsAgentsAsLargeAsTheyAreNow platform/navigation/Crowd.cpp \
    's/m_gridRadiusChanged = m_gridRadiusChanged || radius != agent.m_gridRadius;//' \
    "$(unit '^CrowdDensity\.')"
mutant CrowdSquareLiesWithinTheCircle platform/navigation/AgentGrid.cpp \
    's/const double half = within \* 0x1.6a09e667f3bcdp-1 \* (1 - 0x1p-30);/const double half = within;/' \
    "$(unit '^CrowdDensity\.')"
mutant CrowdSquareSumsAreThoseOfItsCells platform/navigation/AgentGrid.cpp \
    's/topRight.SquaredRadii - bottomRight.SquaredRadii - topLeft.SquaredRadii/topRight.SquaredRadii - topLeft.SquaredRadii - bottomRight.SquaredRadii/' \
    "$(unit '^NeighbourSearch\.')"
mutant CrowdSquareCountsWhereAgentsStandNow platform/navigation/Crowd.cpp \
    's/within - m_gridDrift \* (1 + 0x1p-40));/within);/' "$(unit '^CrowdDensity\.')"

# A search for the nearest agents, or for a way, that takes a short cut must answer as the full one.
mutant NearestSkipRowsOnlyBeyondTheirAgents platform/navigation/AgentGrid.h \
    's/!nearest.MightTake(outside \* outside, m_starts\[first\])/!nearest.MightTake(2 * outside * outside, m_starts[first])/' \
    "$(unit '^NeighbourSearch\.')"
mutant BordersAreThoseOfTheAgentsOwnPlace platform/navigation/Crowd.cpp \
    's/if (m_bordersKnown \&\& SameBits(agent.Position, m_bordersPoint) \&\&/if (m_bordersKnown \&\&/' \
    "$(unit '^CrowdOnGroundTest\.AShore')"
mutant BordersAreThoseOfTheGroundNow platform/navigation/Crowd.cpp \
    's/^    m_bordersKnown = false;$/    ;/' "$(unit '^CrowdOnGroundTest\.AShore')"
mutant BordersAreThoseOfTheAgentsOwnReach platform/navigation/Crowd.cpp \
    's/        SameBits(distance, m_bordersDistance)) {/        true) {/' \
    "$(unit '^CrowdOnGroundTest\.AShore')"
mutant WaysAreToldApartByTheirEnds platform/navigation/RecentWays.cpp \
    's/if (way.Count != Way::None \&\& way.Ends == key) {/if (way.Count != Way::None) {/' \
    "$(unit '^RecentWays\.')"
mutant WaysKeepTheirCornersApart platform/navigation/RecentWays.cpp \
    's|m_corners.size() / LongestKept);|m_corners.size() / LongestKept / 2);|' "$(unit '^RecentWays\.')"
mutant WaysAreForgottenWithTheirMesh platform/navigation/RecentWays.cpp \
    's/if (m_mesh != mesh) {/if (!m_mesh) {/' "$(unit '^RecentWays\.')"

# A material's keyword is written into its shader's text.
mutant ShaderKeywordsAreNames platform/render/RenderAssets.cpp \
    's/if (!IsKeywordName(keyword)) {/if (false) {/' "$(unit '^MaterialFile\.')"

# The closing account counts each failure once.
mutant MenuBakeFailureLoggedOnce game/app/LevelMapBaker.cpp \
    's/LogEach(std::span(failures).subspan(1));/LogEach(failures);/' \
    "$(unit '^OverlayTest\.ALevelStartedFromTheMenus')"
mutant SceneClearedPastWhatAFailureLeft platform/scene/SceneGraph.cpp \
    's/if (m_objects.size() == left) {/if (m_objects.size() == left \&\& false) {/' \
    "$(unit '^SceneAfterAFailedAllocation\.')"
