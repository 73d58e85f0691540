// The demo data builder: writes the game's default data set into the folder it is given.
#include "tools/demo/DemoBuilder.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--nation-lists") == 0)
        return printNationListsSource() ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: orr_demo_builder <output folder>\n"
                             "       orr_demo_builder --nation-lists   (prints game/model/NationEquipmentLists.cpp)\n");
        return 2;
    }
    return buildDemoData(argv[1]) ? 0 : 1;
}
