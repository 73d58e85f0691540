// The program's resource chunks: menus and cursors written and read back, and the damaged chunks the readers refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/base/ProgramResourceFormat.h"

namespace {

// The hot spot (2, 1) is the bottom right pixel of the 3 by 2 image, the farthest one accepted, so
// adding 1 to either coordinate makes a bad cursor.
ProgramCursor SmallCursor()
{
    ProgramCursor c;
    c.width = 3;
    c.height = 2;
    c.hotX = 2;
    c.hotY = 1;
    c.indices = {0, 249, 255, 7, 8, 9};
    c.mask = {1, 1, 0, 0, 1, 1};
    return c;
}

std::vector<uint8_t> Encoded(const ProgramCursor& c, const std::string& name = "TargCur.cur")
{
    std::vector<uint8_t> data;
    // A non-fatal check, since ASSERT_TRUE cannot be used in a function that returns a value.
    EXPECT_TRUE(EncodeCursorChunk(name, c, data));
    return data;
}

}  // namespace

TEST(ProgramResourceFormat, CursorsAndMenusReadBackAsWritten)
{
    const ProgramCursor written = SmallCursor();
    const std::vector<uint8_t> data = Encoded(written);
    // Name field, four 16-bit fields, indices, mask.
    ASSERT_EQ(data.size(), 16u + 8u + 12u);
    // Reading the name as a C string works because its 11 characters are followed by zeros in the
    // 16-byte field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data())), "TargCur.cur");
    EXPECT_EQ(data[16], 0);
    EXPECT_EQ(data[17], 3);   // width, big-endian

    std::string name;
    ProgramCursor read;
    ASSERT_TRUE(DecodeCursorChunk(data.data(), data.size(), name, read));
    EXPECT_EQ(name, "TargCur.cur");
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.hotX, 2);
    EXPECT_EQ(read.hotY, 1);
    EXPECT_EQ(read.indices, written.indices);
    EXPECT_EQ(read.mask, written.mask);

    const std::string text = "POPUP \"&File#file\"\n    ITEM \"E&xit#quit\" 0\nEND\n";
    std::vector<uint8_t> menu;
    ASSERT_TRUE(EncodeMenuTemplateChunk("MainMenu", text, menu));
    std::string menuName, menuText;
    ASSERT_TRUE(DecodeMenuTemplateChunk(menu.data(), menu.size(), menuName, menuText));
    EXPECT_EQ(menuName, "MainMenu");
    EXPECT_EQ(menuText, text);
    // A chunk of one kind is not taken for the other.
    EXPECT_FALSE(DecodeCursorChunk(menu.data(), menu.size(), name, read));
    EXPECT_FALSE(DecodeMenuTemplateChunk(data.data(), data.size(), menuName, menuText));
}

TEST(ProgramResourceFormat, DamagedCursorChunksAreRefused)
{
    const std::vector<uint8_t> good = Encoded(SmallCursor());
    struct Case {
        const char* what;
        size_t at;        // byte to change, or SIZE_MAX for none
        uint8_t value;
        long resize;      // bytes added (positive) or removed (negative) at the end
    };
    // The good chunk has the name in bytes 0 to 15, width at 16, height at 18, the hot spot at 20
    // and 22, 6 indices from 24 and 6 mask bytes from 30, 36 in total. As the 16-bit fields are
    // big-endian, a 1 at 16 makes the width 0x0103 = 259, while 17 is its low byte. Taking away 14
    // bytes leaves 22, just before the last field; taking away 30 leaves 6, inside the name.
    const Case cases[] = {
        {"an empty name", 0, 0, 0},
        {"a name that fills its field", 11, 'x', 0},
        {"a name field not padded with zeros", 14, 'x', 0},
        {"width 0", 17, 0, 0},
        {"a width past 64", 16, 1, 0},
        {"height 0", 19, 0, 0},
        {"the hot spot right of the image", 21, 3, 0},
        {"the hot spot below the image", 23, 2, 0},
        {"a mask value other than 0 and 1", 16 + 8 + 6, 2, 0},
        {"the mask cut short", SIZE_MAX, 0, -1},
        {"a byte after the mask", SIZE_MAX, 0, 1},
        {"cut inside the fixed fields", SIZE_MAX, 0, -14},
        {"cut inside the name", SIZE_MAX, 0, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> data = good;
        // Byte 11 is the name's first zero. Changing it alone would leave zeros behind it, so this
        // case fills the whole field and no terminator remains.
        if (c.at == 11) {
            for (size_t i = 0; i < 16; ++i) data[i] = 'x';
        } else if (c.at != SIZE_MAX) {
            data[c.at] = c.value;
        }
        if (c.resize > 0) data.insert(data.end(), size_t(c.resize), 0);
        if (c.resize < 0) data.resize(data.size() - size_t(-c.resize));
        // The preset name and the cursor's starting width of 0 show that a refused chunk changes
        // neither output.
        std::string name = "unchanged";
        ProgramCursor cursor;
        std::string error;
        EXPECT_FALSE(DecodeCursorChunk(data.data(), data.size(), name, cursor, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(name, "unchanged");
        EXPECT_EQ(cursor.width, 0);
    }
    std::string name;
    ProgramCursor cursor;
    EXPECT_FALSE(DecodeCursorChunk(nullptr, 0, name, cursor));
}

TEST(ProgramResourceFormat, DamagedMenuChunksAreRefused)
{
    std::vector<uint8_t> good;
    ASSERT_TRUE(EncodeMenuTemplateChunk("MainMenu", "POPUP \"A\"\nEND\n", good));
    // Bytes 16 to 19 hold the text's length, high byte first. The text has 14 characters, so 15
    // and 13 each miss by one; 0x10001 is 65537, one past the limit.
    auto withLength = [&](uint32_t length) {
        std::vector<uint8_t> data = good;
        data[16] = uint8_t(length >> 24);
        data[17] = uint8_t(length >> 16);
        data[18] = uint8_t(length >> 8);
        data[19] = uint8_t(length);
        return data;
    };
    std::vector<uint8_t> zeroByte = good;
    // The text starts at byte 20, so this puts a zero on its third character.
    zeroByte[22] = 0;
    std::vector<uint8_t> longer = good;
    longer.push_back('x');
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"a length longer than the text", withLength(15)},
        {"a length shorter than the text", withLength(13)},
        {"a length past 64 KiB", withLength(0x10001)},
        {"a zero byte in the text", zeroByte},
        {"a byte after the text", longer},
        {"cut before the length", std::vector<uint8_t>(good.begin(), good.begin() + 18)},
    };
    for (const auto& [what, data] : cases) {
        std::string name, text;
        EXPECT_FALSE(DecodeMenuTemplateChunk(data.data(), data.size(), name, text)) << what;
    }
}

TEST(ProgramResourceFormat, TheWriterRefusesWhatTheReaderWouldRefuse)
{
    std::vector<uint8_t> data;
    std::string error;
    // The first name has 16 characters and would leave no room for a zero in its field. The cursor
    // is rebuilt between faults so that they are tested one at a time: a mask value of 2, 5
    // indices for 6 pixels, a hotY equal to the height. Menu text may have 65536 bytes but not
    // 65537, and the explicit 3 keeps the zero inside "a\0b".
    ProgramCursor c = SmallCursor();
    EXPECT_FALSE(EncodeCursorChunk("A name too long!", c, data, &error));
    EXPECT_FALSE(EncodeCursorChunk("", c, data, &error));
    c.mask[0] = 2;
    EXPECT_FALSE(EncodeCursorChunk("x", c, data, &error));
    c = SmallCursor();
    c.indices.pop_back();
    EXPECT_FALSE(EncodeCursorChunk("x", c, data, &error));
    c = SmallCursor();
    c.hotY = 2;
    EXPECT_FALSE(EncodeCursorChunk("x", c, data, &error));
    EXPECT_FALSE(EncodeMenuTemplateChunk("MainMenu", std::string(65537, 'x'), data, &error));
    EXPECT_FALSE(EncodeMenuTemplateChunk("MainMenu", std::string("a\0b", 3), data, &error));
    EXPECT_TRUE(EncodeMenuTemplateChunk("MainMenu", std::string(65536, 'x'), data, &error));
}
