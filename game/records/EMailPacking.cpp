/*
 * Packs bytes block by block with a run-length code, undoes it with every length checked, and
 * scrambles and compares passwords. PackFile cuts the data into blocks, runs each through
 * PackBlock and puts its packed length in front; UnpackFile follows those lengths and hands each
 * block to UnpackBlock. The two sides must agree on the escape forms and on all blocks but the
 * last being full. The functions share no state, and the password part is independent of the
 * packing.
 */
#include "game/records/EMailPacking.h"

#include <algorithm>
#include <cstring>

// Writes up to twice n bytes, the worst case being escape bytes that form no run, so out must have
// that room.
size_t EMailPacking::PackBlock(uint8_t* out, const uint8_t* in, size_t n)
{
    size_t o = 0;
    size_t i = 0;
    bool literal = false;
    while (i < n) {
        const size_t left = n - i;
        const uint8_t current = in[i];
        const size_t limit = std::min(left, kMaxRun);
        size_t run = 1;
        while (run < limit && in[i + run] == current)
            ++run;

        // A run is written as escape, length, byte. Its length must never equal kEscape, because
        // UnpackBlock reads that pair as one plain escape byte. Long runs of the escape byte
        // itself also take this form.
        if (run >= kMinRun) {
            out[o++] = kEscape;
            out[o++] = static_cast<uint8_t>(run);
            out[o++] = current;
            i += run;
            literal = false;
        } else if (current == kEscape) {
            out[o++] = kEscape;
            out[o++] = kEscape;
            ++i;
            literal = false;
        } else {
            // A stretch of literal bytes. A pair of equal bytes stops the stretch without output; the next pass
            // finds the flag set and writes the first of them, so runs of 2 and 3 come out as they are.
            if (literal) {
                out[o++] = in[i++];
                literal = false;
            }
            // The last byte has no successor: it differs from it.
            while (i < n && in[i] != kEscape && (i + 1 == n || in[i] != in[i + 1]))
                out[o++] = in[i++];
            // Setting the flag guarantees progress. In A B B C the stretch writes A and stops at
            // the pair; the next pass measures the run again, finds it too short, writes the first
            // B because of the flag and then goes on with B and C.
            literal = true;
        }
    }
    return o;
}

EMailPacking::Damage EMailPacking::UnpackBlock(uint8_t* out, size_t capacity, const uint8_t* in, size_t n,
                                               size_t& length)
{
    size_t o = 0;
    size_t i = 0;
    Damage damage = Damage::kOk;
    while (i < n) {
        if (in[i] != kEscape) {
            if (o >= capacity) {
                damage = Damage::kBlockTooLong;
                break;
            }
            out[o++] = in[i++];
            continue;
        }
        // Each byte of an escape is read only after its presence is confirmed, first the second
        // byte, then the third.
        if (n - i < 2) {
            damage = Damage::kCutEscape;
            break;
        }
        if (in[i + 1] == kEscape) {
            if (o >= capacity) {
                damage = Damage::kBlockTooLong;
                break;
            }
            out[o++] = kEscape;
            i += 2;
            continue;
        }
        if (n - i < 3) {
            damage = Damage::kCutEscape;
            break;
        }
        const size_t count = in[i + 1];
        if (count < kMinRun) {
            damage = Damage::kBadEscape;
            break;
        }
        // o never exceeds capacity, so the subtraction cannot wrap, and the test comes before the
        // memset.
        if (count > capacity - o) {
            damage = Damage::kBlockTooLong;
            break;
        }
        std::memset(out + o, in[i + 2], count);
        o += count;
        i += 3;
    }
    length = o;
    return damage;
}

std::vector<uint8_t> EMailPacking::PackFile(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> packed;
    packed.reserve(size + size / 10 + kLengthBytes);
    uint8_t block[kMaxPackedBlock];
    for (size_t at = 0; at < size; at += kBlockBytes) {
        const size_t n = std::min(kBlockBytes, size - at);
        const size_t length = PackBlock(block, data + at, n);
        // The length goes out low byte first: 300 becomes 44, 1 and then zeros.
        for (size_t b = 0; b < kLengthBytes; ++b)
            packed.push_back(static_cast<uint8_t>(length >> (8 * b)));
        packed.insert(packed.end(), block, block + length);
    }
    return packed;
}

EMailPacking::Damage EMailPacking::UnpackFile(const uint8_t* data, size_t size, std::vector<uint8_t>& out,
                                              size_t maxUnpacked)
{
    out.clear();
    Damage damage = Damage::kOk;
    size_t at = 0;
    uint8_t block[kBlockBytes];
    while (at < size && damage == Damage::kOk) {
        if (size - at < kLengthBytes) {
            damage = Damage::kCutLength;
            break;
        }
        uint32_t packedLength = 0;
        for (size_t b = 0; b < kLengthBytes; ++b)
            packedLength |= static_cast<uint32_t>(data[at + b]) << (8 * b);
        at += kLengthBytes;
        // Packing never produces an empty block, so a zero length is damage.
        if (packedLength == 0 || packedLength > kMaxPackedBlock) {
            damage = Damage::kBadLength;
            break;
        }
        if (packedLength > size - at) {
            damage = Damage::kCutBlock;
            break;
        }
        size_t length = 0;
        damage = UnpackBlock(block, sizeof block, data + at, packedLength, length);
        if (damage != Damage::kOk)
            break;
        at += packedLength;
        // Only the last block may be short. The position has already moved past this block, so any
        // data left means that another follows.
        if (length < kBlockBytes && at < size) {
            damage = Damage::kBlockTooShort;
            break;
        }
        if (out.size() + length > maxUnpacked) {
            damage = Damage::kTooLarge;
            break;
        }
        out.insert(out.end(), block, block + length);
    }
    // Blocks unpacked before the damage are dropped, so a caller never gets part of a file.
    if (damage != Damage::kOk)
        out.clear();
    return damage;
}

void EMailPacking::ScramblePassword(const char* text, uint8_t field[kPasswordBytes])
{
    std::memset(field, 0, kPasswordBytes);
    size_t j = 0;
    for (size_t i = 0; i < kPasswordBytes; ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c == 0)
            break;
        if (c == '\r')
            continue;
        // The key follows the position in the text, not in the field, so a skipped carriage return
        // still uses one up. "AB" gives 65 and 67; with a carriage return between the letters, the
        // second byte is 64.
        field[j++] = static_cast<uint8_t>(c ^ (i % 8));
    }
}

bool EMailPacking::PasswordsMatch(const uint8_t stored[kPasswordBytes], const uint8_t entered[kPasswordBytes])
{
    for (size_t i = 0; i < kPasswordBytes; ++i) {
        if (stored[i] != entered[i])
            return false;
        // Equal up to a shared zero is a match; a password that fills the field has no zero and
        // matches after the last byte.
        if (stored[i] == 0)
            return true;
    }
    return true;
}

bool EMailPacking::PasswordMatchesText(const uint8_t stored[kPasswordBytes], const char* text)
{
    uint8_t entered[kPasswordBytes];
    // The entered text is scrambled the same way, so the stored field is never turned back into
    // text.
    ScramblePassword(text, entered);
    return PasswordsMatch(stored, entered);
}
