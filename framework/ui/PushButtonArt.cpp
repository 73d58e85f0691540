/*
 * Answers which grey picture and which disabled label colour go with a button's up picture. The
 * two name lookups walk static tables from the top until the "~" entry, comparing exactly and with
 * regard to case, and the grey names they return point into the table, so nobody frees them.
 * PushButton::SetPictures brings the results together: it passes the current side to the grey
 * lookup, and takes the side's label colour only when the name is not on the quiet list.
 */
#include "framework/ui/PushButtonArt.h"

#include <cstring>

#include "framework/ui/SideTheme.h"

// Rows must be added two at a time, and the "~" row must stay where an up row would stand, because
// the search tests only the first row of each pair for the end. A name may stand in several up
// rows: "ruupgdup" does so on side 2, and the first pair wins, here with the same grey name "rupg"
// in both. Where the sides share a picture, its name is repeated in all three columns.
const SideNameRow kGreyPictureNames[] = {
    {"acommup", "gcommup", "rcommup"},    {"acommg", "gcommg", "rcommg"},
    {"adeploy", "gdeploy", "rdeploy"},    {"adeployg", "gdeployg", "rdeployg"},
    {"alnameup", "genameup", "runameup"}, {"alnameg", "genameg", "runameg"},
    {"afastup", "gfastup", "rfastup"},    {"afastg", "gfastg", "rfastg"},
    {"aforup", "gforup", "rforup"},       {"aforg", "gforg", "rforg"},
    {"upleft01", "gupleft1", "rupleft1"}, {"left01g", "gleft1g", "rleft1g"},
    {"upleft02", "gupleft2", "rupleft2"}, {"left02g", "gleft2g", "rleft2g"},
    {"upleft03", "gupleft3", "rupleft3"}, {"left03g", "gleft3g", "rleft3g"},
    {"upleft04", "gupleft4", "rupleft4"}, {"left04g", "gleft4g", "rleft4g"},
    {"upleft05", "gupleft5", "rupleft5"}, {"left05g", "gleft5g", "rleft5g"},
    {"upleft06", "gupleft6", "rupleft6"}, {"left06g", "gleft6g", "rleft6g"},
    {"upleft07", "gupleft7", "rupleft7"}, {"left07g", "gleft7g", "rleft7g"},
    {"upleft08", "gupleft8", "rupleft8"}, {"left08g", "gleft8g", "rleft8g"},
    {"upleft09", "gupleft9", "rupleft9"}, {"left09g", "gleft9g", "rleft9g"},
    {"anext", "gnext", "rnext"},          {"anextg", "gnextg", "rnextg"},
    {"right04", "gright04", "right04r"},  {"r04g", "gr04g", "rr04g"},
    {"arevup", "grevup", "rrevup"},       {"arevg", "grevg", "rrevg"},
    {"aterup", "gterup", "rterup"},       {"aterg", "gterg", "rterg"},
    {"right01", "gright01", "right01r"},  {"r01g", "gr01g", "rr01g"},
    {"right02", "gright02", "right02r"},  {"r02g", "gr02g", "rr02g"},
    {"right03", "gright03", "right03r"},  {"r03g", "gr03g", "rr03g"},
    {"right05", "gright05", "right05r"},  {"r05g", "gr05g", "rr05g"},
    {"right06", "gright06", "right06r"},  {"r06g", "gr06g", "rr06g"},
    {"alrecu", "gerecu", "rurecu"},       {"arecg", "grecg", "rrecg"},
    {"asaveup", "gsaveup", "rsaveup"},    {"asaveg", "gsaveg", "rsaveg"},
    {"asun", "gsun", "rsun"},             {"asung", "gsung", "rsung"},
    {"a-purub1", "g-purdb1", "r-purub1"}, {"aunitg", "gunitg", "runitg"},
    {"alnextup", "genextup", "runextup"}, {"anextg", "gnextg", "rnextg"},
    {"a-purpr1", "geprevup", "ruprevup"}, {"aprevg", "gprevg", "rprevg"},
    {"a-pur p1", "geprchup", "ruprchup"}, {"apurchg", "gpurchg", "rpurchg"},
    {"alupgddn", "geupgrup", "ruupgdup"}, {"aupg", "gupg", "rupg"},
    {"alliedup", "alliedup", "alliedup"}, {"alliesg", "alliesg", "alliesg"},
    {"axisup", "axisup", "axisup"},       {"axisg", "axisg", "axisg"},
    {"emailup", "emailup", "emailup"},    {"emailg", "emailg", "emailg"},
    {"greenup", "greenup", "greenup"},    {"greeng", "greeng", "greeng"},
    {"redup", "redup", "redup"},          {"redg", "redg", "redg"},
    {"acasu", "gcasu", "rcasu"},          {"acasg", "gcasg", "rcasg"},
    {"aforceup", "aforceup", "aforceup"}, {"aforgry", "aforgry", "aforgry"},
    {"defaulup", "defaulup", "defaulup"}, {"defaugry", "defaugry", "defaugry"},
    {"acasup", "acasup", "acasup"},       {"acasgry", "acasgry", "acasgry"},
    {"alupgdup", "g-deupbt", "ruupgdup"}, {"aupg", "gupg", "rupg"},
    {"PlusUp", "PlusUp", "PlusUp"},       {"plusg", "plusg", "plusg"},
    {"MinusUp", "MinusUp", "MinusUp"},    {"minusg", "minusg", "minusg"},
    {"ahis02up", "ghis02up", "rhis02up"}, {"ahis02gr", "ghis02gr", "rhis02gr"},
    {"ahis03up", "ghis03up", "rhis03up"}, {"ahis03gr", "ghis03gr", "rhis03gr"},
    {"dosbutup", "dosbutup", "dosbutup"}, {"dosbutgr", "dosbutgr", "dosbutgr"},
    {"~", "~", "~"},
};

// Unlike the grey table this list has no columns: a name counts on whichever side is current.
const char* const kQuietLabelPictures[] = {"aforceup", "acusup", "defaultup", "~"};

namespace {

bool IsEnd(const char* name)
{
    // The whole name must be "~"; a longer name that starts with it does not end a table.
    return std::strcmp(name, "~") == 0;
}

}  // namespace

const char* GreyPictureName(const char* upName, uint32_t side)
{
    // A side beyond the last column would read outside the row.
    if (upName == nullptr || side >= kSideThemeSides) return nullptr;
    // Steps from up row to up row. "gnext" on side 1 matches the row of "anext" and gives "gnextg"
    // from the row below; on side 0 it finds nothing, since only that side's column is compared.
    for (const SideNameRow* pair = kGreyPictureNames; !IsEnd((*pair)[0]); pair += 2) {
        if (std::strcmp((*pair)[side], upName) == 0) return pair[1][side];
    }
    return nullptr;
}

bool IsQuietLabelPicture(const char* upName)
{
    if (upName == nullptr) return false;
    for (const char* const* name = kQuietLabelPictures; !IsEnd(*name); ++name) {
        // A name still carrying its extension does not match.
        if (std::strcmp(*name, upName) == 0) return true;
    }
    return false;
}

const zColor& SideLabelColor()
{
    // Indexed by side, so the order must follow the columns of the grey table. The array is static
    // because a reference into it is handed out.
    static constexpr zColor kColors[kSideThemeSides] = {zColor(171, 151, 103), zColor(143, 91, 31),
                                                         zColor(151, 171, 171)};
    return kColors[CurrentSideTheme()];
}
