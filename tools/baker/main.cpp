/*
 * Reads the baker's command line, runs one bake and turns the outcome into an exit code. Options
 * may stand anywhere among the positional arguments, which keep their order: source root,
 * generated root, source and perhaps a receipt. One Job carries them through Bake and then
 * WriteReceipt, so a bake that throws leaves the receipt unwritten. The code is 0 on success, 1
 * when a std::exception ends the bake and 2 for a wrong count of positional arguments.
 */
#include <fmt/format.h>

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Terminal.h"
#include "platform/core/Text.h"

#include "tools/baker/Receipt.h"
#include "tools/baker/Recipes.h"

int main(int argc, char** argv) {
    std::vector<const char*> positional;
    std::vector<Baker::Path> fallbackRoots;
    int sourceDescriptor = -1;
    bool withTileSets = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--fallback" && i + 1 < argc) {
            // The increment takes the value along, or the next round would count it as a
            // positional argument.
            fallbackRoots.emplace_back(argv[++i]);
        } else if (std::string_view(argv[i]) == "--source-descriptor" && i + 1 < argc) {
            sourceDescriptor = Platform::Text::ParseInt(argv[++i]).value_or(-1);
        } else if (std::string_view(argv[i]) == "--with-tile-sets") {
            withTileSets = true;
        } else {
            positional.push_back(argv[i]);
        }
    }
    if (positional.size() != 3 && positional.size() != 4) {
        fmt::print(stderr,
                   "usage: baker SOURCE_ROOT GENERATED_ROOT SOURCE [RECEIPT] [--fallback ROOT]...\n"
                   "             [--source-descriptor N] [--with-tile-sets]\n"
                   "SOURCE is a file such as Sounds/Coin.sound.json, below SOURCE_ROOT. What it\n"
                   "reads and SOURCE_ROOT lacks is looked for below each fallback ROOT in turn.\n"
                   "With --source-descriptor, SOURCE_ROOT is read through the folder that the\n"
                   "open descriptor N holds, and its path only names it. With --with-tile-sets,\n"
                   "a map also makes the tile sets of SOURCE_ROOT that it names.\n");
        return 2;
    }
    // The handler for std::bad_alloc has to stand first: the type derives from std::exception,
    // whose handler would match it too.
    try {
        Baker::Job job(positional[0], positional[1], positional[2], std::move(fallbackRoots),
                       sourceDescriptor);
        // Has to be set before Bake, which does its work from what the job holds by then.
        if (withTileSets) {
            job.WriteTileSetsToo();
        }
        Baker::Bake(job);
        if (positional.size() == 4) {
            Baker::WriteReceipt(job, positional[1], positional[3]);
        }
        return 0;
    } catch (const std::bad_alloc&) {
        // The game gives the baker only so much memory; a map that asks for more is at fault.
        Platform::Terminal::Error(fmt::format(
            "baker: {}: baking it takes more memory than a bake may have", positional[2]));
        return 1;
    } catch (const std::exception& error) {
        // A file that fails to parse names itself, and may be one that the source includes.
        const std::string_view reason = error.what();
        const std::string_view source = positional[2];
        // The colon keeps a longer name from matching: for the source "A.json", "A.json: bad" is
        // printed as it is, while "A.json5: bad" gets "A.json: " put before it.
        const bool named =
            reason.starts_with(source) && reason.substr(source.size()).starts_with(":");
        Platform::Terminal::Error(fmt::format(
            "baker: {}", named ? std::string(reason) : fmt::format("{}: {}", source, reason)));
        return 1;
    }
}
