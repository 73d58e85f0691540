// EMailPacking: the packed form in which an e-mail move file travels, and the scrambled form of the players'
// passwords. Pure operations on byte buffers; the e-mail game object does the file handling.
//
// Packed file: a sequence of blocks until the end, each a 32-bit little-endian packed length L and L packed
// bytes. Every block but the last packs exactly 50 bytes of the working file, the last one 1 to 50. No header,
// count or checksum. Packed bytes use the escape byte 1:
//   any byte b other than 1  -> b
//   1, 1                     -> one byte 1
//   1, n, b (n 4-255)        -> n copies of b
// The packer writes runs from 4 equal bytes on; runs of 2 and 3 stay literal, and a byte 1 outside such a run is
// always doubled.
//
// The packed file comes from another player: unpacking refuses a length of 0 or above 100 (a 50-byte block packs
// to at most 100), a block or length field cut by the end of the file, an escape cut by the end of its block or
// with a count below 4, a block that unpacks to more than 50 bytes (or to fewer, unless it is the last) and a
// file that would unpack past the size cap. Nothing is handed out from a refused file.
//
// Password field: 20 bytes. Scrambling walks the entered text's positions i = 0-19 up to its terminator: a
// carriage return is skipped (the output position does not advance), any other byte c goes out as c XOR (i mod 8)
// (i the input position). The field is zero-filled first. A field whose first byte is 0 holds no password. Fields
// are compared as zero-terminated texts within their 20 bytes, case-sensitively; the stored form is never undone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class EMailPacking {
public:
    static constexpr size_t kBlockBytes = 50;          // working-file bytes per block
    static constexpr size_t kMaxPackedBlock = 100;     // two packed bytes per input byte at most
    static constexpr size_t kLengthBytes = 4;
    static constexpr uint8_t kEscape = 1;
    static constexpr size_t kMaxRun = 255;
    static constexpr size_t kMinRun = 4;
    // The largest working file a packed file may unpack to.
    static constexpr size_t kMaxUnpackedBytes = 16u << 20;

    static constexpr size_t kPasswordBytes = 20;
    static constexpr size_t kPasswordMaxLength = 19;   // characters a player may enter

    // Why a packed file or block was refused (kOk: it was not).
    enum class Damage : int32_t {
        kOk = 0,
        kCutLength,       // fewer than 4 bytes left for a block's length
        kBadLength,       // L is 0 or above 100
        kCutBlock,        // L is beyond the bytes left
        kCutEscape,       // an escape sequence runs past the end of its block
        kBadEscape,       // an escape's count is 0, 2 or 3
        kBlockTooLong,    // the block unpacks to more than 50 bytes
        kBlockTooShort,   // a block other than the last unpacks to fewer than 50 bytes
        kTooLarge,        // the file would unpack past the size cap
    };

    // Packs n bytes of in into out (room for 2 * n bytes); returns the packed length.
    static size_t PackBlock(uint8_t* out, const uint8_t* in, size_t n);
    // Unpacks n packed bytes of in into out, which has room for capacity bytes. Returns kOk and the unpacked
    // length in length, or the damage found (length then says how far it got; out may hold partial bytes).
    static Damage UnpackBlock(uint8_t* out, size_t capacity, const uint8_t* in, size_t n, size_t& length);

    // The packed file of a whole working file (empty for an empty one).
    static std::vector<uint8_t> PackFile(const uint8_t* data, size_t size);
    static std::vector<uint8_t> PackFile(const std::vector<uint8_t>& data) { return PackFile(data.data(), data.size()); }
    // Unpacks a whole packed file into out (replaced; left empty when the file is refused). An empty packed file
    // gives an empty working file.
    static Damage UnpackFile(const uint8_t* data, size_t size, std::vector<uint8_t>& out,
                             size_t maxUnpacked = kMaxUnpackedBytes);
    static Damage UnpackFile(const std::vector<uint8_t>& data, std::vector<uint8_t>& out,
                             size_t maxUnpacked = kMaxUnpackedBytes)
    {
        return UnpackFile(data.data(), data.size(), out, maxUnpacked);
    }

    // Writes the scrambled form of text (terminated; only its first 20 positions are used) into field.
    static void ScramblePassword(const char* text, uint8_t field[kPasswordBytes]);
    // True when the two scrambled fields hold the same text (zero-terminated, within 20 bytes, case counts).
    static bool PasswordsMatch(const uint8_t stored[kPasswordBytes], const uint8_t entered[kPasswordBytes]);
    // True when the entered text scrambles to the stored field.
    static bool PasswordMatchesText(const uint8_t stored[kPasswordBytes], const char* text);
    static bool HasPassword(const uint8_t field[kPasswordBytes]) { return field[0] != 0; }
};
