// Prints the source of game/model/NationEquipmentLists.cpp from the catalogue,
// so the game's built-in purchase lists follow the equipment file.
#include "tools/demo/DemoBuilder.h"
#include "tools/demo/EquipmentCatalog.h"

#include <cstdio>

bool printNationListsSource()
{
    // The array is sized by kGroupCount, so a group added without a name here would hand printf a
    // null pointer.
    static const char* const groups[kGroupCount] = {
        "small nations", "United Kingdom", "Italy", "Poland", "Germany", "Belgium and the Netherlands", "France",
        "U.S.S.R.", "United States", "Yugoslavia", "Rumania", "Hungary", "Bulgaria", "Greece", "Finland"};
    static const char* const lists[12] = {"infantry", "tanks", "recon", "anti-tank", "artillery", "anti-aircraft",
                                          "air defence", "fortifications", "fighters", "tactical bombers",
                                          "level bombers", "organic transports"};
    std::string error;
    const std::vector<CatalogEntry> catalog = buildEquipmentCatalog(error);
    // Checked before the first printf, so a failed catalogue puts nothing on standard output,
    // which carries the generated source.
    if (!error.empty()) {
        std::fprintf(stderr, "orr_demo_builder: equipment catalogue: %s\n", error.c_str());
        return false;
    }
    const std::vector<uint16_t> t = nationListsOf(catalog);
    std::printf("// The built-in purchase lists: for each of the 15 nation groups, 12 lists of\n"
                "// equipment rows (list j holds unit class j for j = 0-10, list 11 the organic\n"
                "// transports), each list ended by 0xFFFF and the table by 0xFFFE. The rows are\n"
                "// those of the equipment file the demo data builder writes.\n"
                "#include \"game/model/NationEquipmentLists.h\"\n\n// clang-format off\n"
                "const uint16_t nationClassLists[] = {\n");
    // One index runs through the whole table and is not reset per group or list: 15 groups of 12
    // lists are 180 runs of rows, read in the order they are stored.
    size_t i = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        std::printf("    // group %d: %s\n", g, groups[g]);
        for (int l = 0; l < 12; ++l) {
            std::printf("    /* %-18s */ ", lists[l]);
            int n = 0;
            // Only the 0xFFFF mark ends a list, so each must have one, even an empty list, which
            // prints as the mark alone.
            while (t[i] != 0xFFFF) {
                std::printf("%u, ", unsigned(t[i++]));
                // Breaks the line after 14 rows; a list of exactly 14 puts its end mark on a line
                // of its own.
                if (++n % 14 == 0)
                    std::printf("\n                            ");
            }
            std::printf("0xFFFF,\n");
            // Steps over the end mark, which the line above printed as text, to the next list's
            // first row.
            ++i;
        }
    }
    std::printf("    0xFFFE,\n};\n// clang-format on\n\n"
                "const size_t nationClassListsWords = sizeof nationClassLists / sizeof nationClassLists[0];\n");
    return true;
}
