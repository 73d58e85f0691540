// Loads arbitrary bytes as a tokenised text table and reads every row's fields, and more than a row holds.
#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "framework/base/zTextDataFile.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

class AnyRecord : public zTextRecord {
public:
    bool ReadFields(zTextDataFile& table) override
    {
        int32_t l = 0;
        int16_t s = 0;
        uint8_t c = 0;
        zString text;
        for (int i = 0; i < 3; ++i) {
            table.ReadLong(l);
            table.ReadString(text);
            table.ReadShort(s);
            table.ReadChar(c);
        }
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzWriteInput("input.tdb", data, size);

    zTextDataFile table(zString("%s", "input.tdb"));
    table.SetReporting(false);
    try {
        table.Load();
        // A table that loads finds every one of its keys.
        for (int32_t i = 0; i < table.GetRowCount(); ++i) {
            AnyRecord record;
            record.SetKey(table.GetKeyAt(i));
            if (!table.FindRecord(record)) {
                std::abort();
            }
        }
        const char* missing[] = {"", "zzzz", "a", "\x7f"};
        for (const char* key : missing) {
            AnyRecord record;
            record.SetKey(key);
            table.FindRecord(record);
        }
    } catch (const zException&) {
    }
    return 0;
}
