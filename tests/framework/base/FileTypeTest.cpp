/*
 * Checks how file names, types and media references treat text that is short, long, null or in
 * another case. The extension functions come first, in C string, zString and Pascal string form,
 * because zFileExtension and zFileType build on the same rule of exactly three characters. A file
 * type joins an extension with a type and a creator code, and the list holds a fixed number of
 * such types. Tests often store an old value first, so that a setter which clears can be told from
 * one that does nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/base/zFileType.h"
#include "tests/framework/base/PascalText.h"

namespace {

// A file type that counts its change notifications.
class CountingType : public zFileType {
public:
    // Overrides the hook that zFileType calls after a change, so a test can tell a setter that
    // notifies from one that does not.
    void Changed() override { ++mChanges; }
    int mChanges = 0;
};

} // namespace

TEST(FileExtension, FoundOnlyAsThreeCharactersAfterTheFourthLastDot)
{
    struct Case {
        const char* name;
        const char* extension; // null: none
    };
    // The dot must be the fourth character from the end. In file.text that place holds a t, so
    // there is no extension, while .sav has one even with nothing before the dot.
    const Case cases[] = {
        {"game.sav", "sav"}, {".sav", "sav"},        {"a.b.his", "his"}, {"abc", nullptr},
        {"a.b", nullptr},    {"file.text", nullptr}, {"game.", nullptr}, {"", nullptr},
    };
    // Sends each name through all the forms, which must agree on whether there is an extension and
    // where it starts.
    for (const Case& c : cases) {
        const char* found = FindExtension(c.name);
        zString asString;
        asString.AssignText(c.name);
        const char* inString = FindExtension(asString);
        auto pascal = Pascal(c.name);
        const unsigned char* inPascal = FindExtension(pascal.c_str());
        if (c.extension == nullptr) {
            EXPECT_EQ(found, nullptr) << c.name;
            EXPECT_EQ(inString, nullptr) << c.name;
            EXPECT_EQ(inPascal, nullptr) << c.name;
        } else {
            ASSERT_NE(found, nullptr) << c.name;
            EXPECT_STREQ(found, c.extension);
            EXPECT_STREQ(inString, c.extension);
            ASSERT_NE(inPascal, nullptr) << c.name;
            // A Pascal string carries its length in front and need not end in a terminator, so
            // exactly three bytes are compared.
            EXPECT_EQ(std::memcmp(inPascal, c.extension, 3), 0) << c.name;
            // The 1 skips the length byte. For game.sav that is 1 + 8 - 3 = 6, the index of the s.
            EXPECT_EQ(inPascal, pascal.c_str() + 1 + std::strlen(c.name) - 3);
        }
        zFileExtension fromName;
        // Starts from another extension, so a name without one must clear it, not just leave it.
        fromName.SetText("xyz");
        fromName.SetFromFileText(c.name);
        EXPECT_STREQ(fromName.GetText(), c.extension ? c.extension : "") << c.name;
    }
    // The cast picks the C string overload, since a bare null would fit more than one. A null name
    // simply has no extension.
    EXPECT_EQ(FindExtension(static_cast<const char*>(nullptr)), nullptr);
}

TEST(FileExtension, StripInAllThreeForms)
{
    // An array, not a pointer to a literal, because stripping writes into the text.
    char text[] = "game.sav";
    EXPECT_TRUE(StripExtension(text));
    EXPECT_STREQ(text, "game");
    EXPECT_FALSE(StripExtension(text));
    EXPECT_STREQ(text, "game");

    zString name;
    name.AssignText("notes.his");
    EXPECT_TRUE(StripExtension(name));
    EXPECT_STREQ(name.GetText(), "notes");
    // The stored length must shrink together with the text: notes.his goes from 9 to 5.
    EXPECT_EQ(name.GetLength(), 5);

    auto pascal = Pascal("log.eml");
    EXPECT_TRUE(StripExtension(pascal.data()));
    // In a Pascal string the length byte is what shortens the name, here from 7 to 3. Without an
    // extension it stays as it was.
    EXPECT_EQ(pascal[0], 3);
    auto none = Pascal("file.text");
    EXPECT_FALSE(StripExtension(none.data()));
    EXPECT_EQ(none[0], 9);
}

TEST(FileExtension, SettersAndCaseInsensitiveComparison)
{
    struct Case {
        const char* text;
        const char* extension;
    };
    // Longer text is cut to three characters, but shorter text gives an empty extension, not a
    // partial one.
    const Case setText[] = {{"sav", "sav"}, {"savx", "sav"}, {"ab", ""}, {"", ""}, {nullptr, ""}};
    for (const Case& c : setText) {
        zFileExtension e;
        e.SetText("old");
        e.SetText(c.text);
        EXPECT_STREQ(e.GetText(), c.extension) << (c.text ? c.text : "(null)");
        // A Pascal string has no null form here, so the null case is tried as an empty string.
        auto pascal = Pascal(c.text ? c.text : "");
        zFileExtension p;
        p.SetText("old");
        p.SetPascal(pascal.c_str());
        EXPECT_STREQ(p.GetText(), c.extension);
    }

    zFileExtension upper("SAV"), lower("sav"), empty;
    EXPECT_TRUE(upper.IsEqual(lower));
    EXPECT_FALSE(lower.IsEqual(empty));
    EXPECT_TRUE(empty.IsEqual(zFileExtension()));
    EXPECT_TRUE(lower.EqualsText("SaV"));
    // Comparing does not cut the text as SetText does: savx would be stored as sav, yet it does
    // not equal sav.
    EXPECT_FALSE(lower.EqualsText("savx"));
    EXPECT_FALSE(lower.EqualsText(nullptr));
    EXPECT_TRUE(lower.EqualsPascal(Pascal("SAV").c_str()));
    EXPECT_FALSE(lower.EqualsPascal(Pascal("sa").c_str()));
    EXPECT_TRUE(upper.MatchesFileText("Game.sav"));
    EXPECT_TRUE(upper.MatchesFilePascal(Pascal("x.Sav").c_str()));
    EXPECT_FALSE(upper.MatchesFileText("game.save"));

    // SetChars stops at a terminator instead of reading past a short text.
    zFileExtension chars;
    chars.SetChars("ab");
    // Unlike SetText, which turns ab into an empty extension, SetChars keeps the two characters.
    EXPECT_STREQ(chars.GetText(), "ab");
}

TEST(FileExtension, AppendToNamesWithoutExtension)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* result;
    };
    // An existing extension is left alone, and an empty one adds nothing, not even a dot. The name
    // a.b counts as having none, because its dot is not in the right place, so it becomes a.b.eml.
    const Case cases[] = {
        {"game", "his", "game.his"},
        {"game.sav", "his", "game.sav"},
        {"game", "", "game"},
        {"a.b", "eml", "a.b.eml"},
    };
    for (const Case& c : cases) {
        zString name;
        name.AssignText(c.name);
        zFileExtension(c.extension).AppendTo(name);
        EXPECT_STREQ(name.GetText(), c.result) << c.name;
    }
}

TEST(FileType, EverySetterNotifiesOnceAndEqualityIgnoresExtensionCase)
{
    CountingType type;
    EXPECT_EQ(type.mChanges, 0);
    EXPECT_FALSE(type.HasType() || type.HasCreator() || type.HasExtension());
    EXPECT_TRUE(type == kDefaultFileType);

    // Set changes three parts but notifies once, so an observer does not see a type that is half
    // changed.
    type.Set("qHIS", "qGeN", "his");
    EXPECT_EQ(type.mChanges, 1);
    type.SetExtension("LOG");
    type.SetType(zTypeCode("qSAV"));
    type.SetCreator(zCreatorCode("qGeN"));
    // One call of Set and the three single setters make 4.
    EXPECT_EQ(type.mChanges, 4);
    type.SetTypeCode("qEML"); // quiet
    EXPECT_EQ(type.mChanges, 4);
    EXPECT_TRUE(type.GetType().EqualsCode(qEML));

    // The extension is now LOG in one and log in the other, and they still count as equal. A
    // different creator code is enough to make them differ.
    zFileType other("log", zTypeCode("qEML"), zCreatorCode("qGeN"));
    EXPECT_TRUE(type.IsEqual(other));
    other.SetCreator(zCreatorCode("xxxx"));
    EXPECT_TRUE(type.Differs(other));

    type.Assign(other);
    // Assign takes over all three parts with a single notification, as Set does.
    EXPECT_EQ(type.mChanges, 5);
    EXPECT_TRUE(type == other);
}

TEST(FileTypeList, HoldsAtMostFiveTypes)
{
    zFileTypeList list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list == kEmptyFileTypeList);

    // One extension more than the list has room for.
    const char* extensions[] = {"sav", "eml", "his", "dsr", "scn", "prf"};
    for (int i = 0; i < 5; ++i) {
        zFileType type;
        type.Set("qSAV", "qGeN", extensions[i]);
        EXPECT_TRUE(list.Add(type));
    }
    zFileType sixth;
    sixth.Set("qPRF", "qGeN", extensions[5]);
    // Adding to a full list returns false and changes nothing: the count stays at 5 and the last
    // entry is still scn.
    EXPECT_FALSE(list.Add(sixth));
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_STREQ(list.GetAt(4).GetExtension().GetText(), "scn");

    // Indexes outside the five entries answer the empty type instead of reading past them.
    EXPECT_TRUE(list.GetAt(5) == kDefaultFileType);
    EXPECT_TRUE(list.GetAt(-1) == kDefaultFileType);

    zFileTypeList copy(list);
    EXPECT_TRUE(copy == list);
    // A list can be built from a single type, which gives it a count of one.
    zFileTypeList shorter(list.GetAt(0));
    EXPECT_FALSE(shorter == list);
    zFileTypeList sameCount;
    zFileType upper;
    upper.Set("qSAV", "qGeN", "SAV");
    sameCount.Add(upper);
    EXPECT_TRUE(sameCount == shorter); // extensions compare without case
    // Replaces the whole contents, so copying the empty list removes the five entries.
    copy.CopyFromBlock(kEmptyFileTypeList);
    EXPECT_EQ(copy.GetCount(), 0);
}

TEST(MediaRef, NamesThatDoNotFitAreIgnored)
{
    zMediaRef ref("Art.dat", 7);
    EXPECT_STREQ(ref.GetName(), "Art.dat");
    EXPECT_EQ(ref.GetId(), 7);

    // Name and id are taken together or not at all. A name of 16 characters is refused, and the id
    // 9 that came with it is dropped too.
    ref.SetFromText("0123456789abcdef", 9); // 16 characters
    EXPECT_STREQ(ref.GetName(), "Art.dat");
    EXPECT_EQ(ref.GetId(), 7);
    ref.SetFromText("0123456789abcde", 9); // 15 characters
    EXPECT_STREQ(ref.GetName(), "0123456789abcde");
    EXPECT_EQ(ref.GetId(), 9);
    // A null name is refused in the same way, so the id stays 9.
    ref.SetFromText(nullptr, 3);
    EXPECT_EQ(ref.GetId(), 9);

    // A constructor has no earlier value to keep, so a name that is too long leaves the reference
    // in its default state with id 0.
    zMediaRef tooLong("0123456789abcdefg", 4);
    EXPECT_TRUE(tooLong == zMediaRef());
    EXPECT_EQ(tooLong.GetId(), 0);

    // Names compare with case here, unlike file extensions, and the id must match as well.
    EXPECT_FALSE(zMediaRef("Art.dat", 1) == zMediaRef("art.dat", 1));
    EXPECT_FALSE(zMediaRef("Art.dat", 1) == zMediaRef("Art.dat", 2));
    zString name;
    name.AssignText("Sounds.dat");
    zMediaRef fromString(name, 1);
    zMediaRef copy;
    copy.Assign(fromString);
    EXPECT_TRUE(copy == fromString);
    EXPECT_TRUE(MediaNameFits(""));
}
