#include <fmt/format.h>

#include "tools/baker/Receipt.h"
#include "tools/baker/Recipes.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        fmt::print(stderr,
                   "usage: baker SOURCE_ROOT GENERATED_ROOT SOURCE [RECEIPT]\n"
                   "SOURCE is a file such as Sounds/Coin.sound.json, below SOURCE_ROOT.\n");
        return 2;
    }
    try {
        Baker::Job job(argv[1], argv[2], argv[3]);
        Baker::Bake(job);
        if (argc == 5) {
            Baker::WriteReceipt(job, argv[2], argv[4]);
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "baker: {}: {}\n", argv[3], error.what());
        return 1;
    }
}
