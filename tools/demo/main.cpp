// The demo data builder: writes the game's default data set into the folder it is given.
#include "tools/demo/DemoBuilder.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orr_demo_builder <output folder>\n");
        return 2;
    }
    return buildDemoData(argv[1]) ? 0 : 1;
}
