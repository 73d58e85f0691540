// A dossier file of arbitrary bytes: it is taken only when its size fits the header, whole lines and the values,
// its side is 0 or 1 and its texts end within their fields; then every line the reader offers reads within bounds,
// a line past them is refused, and an appended line grows the file by one line and reads back. A file that is not
// taken is left as it was.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/DossierFile.h"

namespace {

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("dossier");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzWriteInput("input.dsr", data, size);
    const std::string path = fuzzFolder() + "input.dsr";
    const std::string input(reinterpret_cast<const char*>(data), size);
    DossierFile dossier;
    check(aimGameFileAt(dossier, path));
    dossier.ChooseFile(false);
    const bool sized = size >= 340 && (size - 340) % 100 == 0;
    if (!dossier.IsFound()) {
        check(fileBytes(path) == input);
        return 0;
    }
    check(sized);
    const int32_t lines = static_cast<int32_t>((size - 340) / 100);
    check(dossier.GetValue(DossierFile::kSide) == 0 || dossier.GetValue(DossierFile::kSide) == 1);
    check(dossier.GetLogLineCount() >= 0 && dossier.GetLogLineCount() <= lines);
    check(dossier.GetName().GetLength() <= DossierFile::kMaxTextLength);
    check(dossier.GetPassword().GetLength() <= DossierFile::kMaxTextLength);
    check(dossier.GetCreated().GetLength() <= DossierFile::kMaxTextLength);
    const int32_t readable = dossier.ReadableLineCount();
    check(readable == dossier.GetLogLineCount());
    check(dossier.Open(0) == 0);
    zString line;
    for (int32_t i = 0; i < readable; ++i) {
        check(dossier.ReadLogLine(line, i) == 0);
        check(line.GetLength() <= DossierFile::kMaxTextLength);
    }
    check(dossier.ReadLogLine(line, lines) != 0);
    dossier.Close();

    if (lines < DossierFile::kMaxLogLines) {
        check(dossier.AppendLogLine(zString("appended")) == 0);
        check(fileBytes(path).size() == size + 100);
        check(dossier.GetLogLineCount() == lines + 1);
        check(dossier.Open(0) == 0);
        check(dossier.ReadLogLine(line, lines) == 0 && line == "appended");
        dossier.Close();
    }
    return 0;
}
