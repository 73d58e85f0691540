// The unpacker of e-mail move files on arbitrary bytes: a file is refused with nothing handed out, or unpacks
// within the size cap; what it unpacks to packs again into a file that unpacks to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/records/EMailPacking.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A small cap as well as the real one, so that the cap's refusal is reached too.
    const size_t cap = size > 0 && (data[0] & 1) ? 200 : EMailPacking::kMaxUnpackedBytes;
    std::vector<uint8_t> out{0xEE};
    const EMailPacking::Damage damage = EMailPacking::UnpackFile(data, size, out, cap);
    if (damage != EMailPacking::Damage::kOk) {
        check(out.empty());
        return 0;
    }
    check(out.size() <= cap);
    // Fifty bytes per block at most, and a block takes at least five bytes of the file.
    check(out.size() <= size / 5 * EMailPacking::kBlockBytes);

    const std::vector<uint8_t> again = EMailPacking::PackFile(out);
    std::vector<uint8_t> back;
    check(EMailPacking::UnpackFile(again, back) == EMailPacking::Damage::kOk);
    check(back == out);
    return 0;
}
