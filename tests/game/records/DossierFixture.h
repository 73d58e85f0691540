// Dossier tests: a program folder and a dossier folder of their own, scripted alerts, text prompts and file
// dialogs, a fixed local time, and dossier files written and read by hand from their byte layout.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/base/FileDialogs.h"
#include "framework/base/Random.h"
#include "framework/base/zDateTime.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierSlots.h"
#include "game/records/SavedGameFile.h"
#include "platform/sys/Clock.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

// Alerts answered from a list (then the last button), text prompts answered from a list (then cancelled).
class DossierWindows : public WindowsSeam {
public:
    struct Input {
        bool confirmed;
        std::string text;
    };
    std::vector<std::string> texts;     // every alert's text
    std::deque<int32_t> answers;
    std::vector<std::string> prompts;   // every prompt, with the text the field started with
    std::vector<std::string> startTexts;
    std::deque<Input> inputs;

    int32_t RunAlert(const char*, const char*, const char*, const char* text, int32_t, int32_t buttonCount, bool,
                     bool) override
    {
        texts.emplace_back(text);
        if (!answers.empty()) {
            const int32_t answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttonCount - 1;
    }
    int32_t RunTextInput(const char* prompt, char* text, size_t capacity, uint8_t maxLength, int32_t filter) override
    {
        prompts.emplace_back(prompt);
        // A password is typed into a masked field, a name into a plain one.
        EXPECT_EQ(filter, std::string(prompt).find("Password") != std::string::npos ? WindowsSeam::kPasswordText
                                                                                      : WindowsSeam::kAnyText)
            << prompt;
        startTexts.emplace_back(text);
        if (inputs.empty())
            return 1;
        Input input = inputs.front();
        inputs.pop_front();
        const std::string typed = input.text.substr(0, maxLength);
        std::strncpy(text, typed.c_str(), capacity - 1);
        text[capacity - 1] = 0;
        return input.confirmed ? 0 : 1;
    }
};

// One dossier file's contents, built or taken apart by hand.
struct DossierImage {
    std::string name, password, created;
    std::vector<std::string> lines;
    int32_t values[DossierFile::kValueCount] = {};

    // The text, its terminator and zero filler, each non-zero byte complemented; a text of 100 characters or more
    // fills the field with no terminator.
    static std::string Field(const std::string& text)
    {
        std::string field(100, '\0');
        for (size_t i = 0; i < text.size() && i < 100; ++i)
            field[i] = static_cast<char>(255 - static_cast<uint8_t>(text[i]));
        return field;
    }
    static std::string Text(const std::string& bytes, size_t offset)
    {
        std::string text;
        for (size_t i = offset; i < offset + 100 && i < bytes.size() && bytes[i] != 0; ++i)
            text += static_cast<char>(255 - static_cast<uint8_t>(bytes[i]));
        return text;
    }
    static int32_t Value(const std::string& bytes, int32_t index)
    {
        const size_t at = bytes.size() - 40 + 4 * static_cast<size_t>(index);
        uint32_t word = 0;
        for (int b = 0; b < 4; ++b)
            word |= uint32_t(uint8_t(bytes[at + b])) << (8 * b);
        return static_cast<int32_t>(word);
    }

    std::string Bytes() const
    {
        std::string bytes = Field(name) + Field(password) + Field(created);
        for (const std::string& line : lines)
            bytes += Field(line);
        for (int32_t value : values)
            for (int b = 0; b < 4; ++b)
                bytes += static_cast<char>((static_cast<uint32_t>(value) >> (8 * b)) & 0xFF);
        return bytes;
    }
    static DossierImage Parse(const std::string& bytes)
    {
        DossierImage image;
        image.name = Text(bytes, 0);
        image.password = Text(bytes, 100);
        image.created = Text(bytes, 200);
        for (size_t at = 300; at + 40 < bytes.size(); at += 100)
            image.lines.push_back(Text(bytes, at));
        for (int32_t i = 0; i < DossierFile::kValueCount; ++i)
            image.values[i] = Value(bytes, i);
        return image;
    }
};

// A new general's dossier: the name, the side (0 Allied, 1 Axis), the password, created on the fixed date.
inline DossierImage generalImage(const std::string& name, int32_t side, const std::string& password = "pw")
{
    DossierImage image;
    image.name = name;
    image.password = password;
    image.created = "Wednesday, April 10, 1996, 12:05 AM";
    image.values[DossierFile::kSide] = side;
    return image;
}

// The finished game a result is credited from: scenario 3 (not a campaign) won on turn 13 of 20, prestige 700 and
// 1234.
inline void setScenarioResult()
{
    campaignGame = 0;
    resultLevel = kResultScenarioWin;
    scenarioNumber = 3;
    totalTurns = 20;
    turnsRemaining = 8;
    sidePrestige[0] = 700;
    sidePrestige[1] = 1234;
}

inline void fixedLocalTime(zDateTime& out) { out = zDateTime(1996, 4, 10, 0, 5, 0, 3); }
inline const char* testPlayerName() { return "Pat"; }

// The seams every dossier test starts from: fresh engine seams with the scripted windows, the scripted file
// dialogs with no answers, the fixed local time, random draws from seed 1, no saved-game hooks and dossier hooks
// that know only the player's name. Stop puts the time source back and clears the rest.
class DossierSeams {
public:
    void Start(WindowsSeam& windows)
    {
        resetEngineSeams();
        setWindowsSeam(&windows);
        SetFileDialogService(nullptr);
        GetScriptedFileDialogs().ClearAnswers();
        mPreviousTime = SetLocalTimeSource(&fixedLocalTime);
        SeedRandom(1);
        savedGameHooks = SavedGameHooks{};
        dossierHooks = DossierHooks{};
        dossierHooks.playerName = &testPlayerName;
    }
    void Stop()
    {
        GetScriptedFileDialogs().ClearAnswers();
        SetLocalTimeSource(mPreviousTime);
        savedGameHooks = SavedGameHooks{};
        dossierHooks = DossierHooks{};
        resetEngineSeams();
    }

private:
    zLocalTimeSource mPreviousTime = nullptr;
};

class DossierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seams.Start(windows);
        mOldFolder = sysProgramFolder();
        std::filesystem::create_directories(program.Path() + "/prog");
        sysSetProgramFolder(program.Path() + "/prog");
        gDossierStartTime = 0;
        setScenarioResult();
        currentSide = 0;
    }
    void TearDown() override
    {
        releaseAssignedDossiers();
        sysSetProgramFolder(mOldFolder);
        seams.Stop();
    }

    std::string ProgramFile(const std::string& name) const { return program.Path() + "/prog/" + name; }
    static zScriptedFileDialogs& dialogs() { return GetScriptedFileDialogs(); }

    // A dossier object aimed at a file.
    static void Aim(DossierFile& dossier, const std::string& path) { ASSERT_TRUE(aimGameFileAt(dossier, path)); }
    // A dossier read from a file written from the image; null (with a failure) when it is not found.
    DossierFile* Load(const DossierImage& image, const std::string& name)
    {
        dir.Write(name, image.Bytes());
        auto* dossier = new DossierFile();
        if (!aimGameFileAt(*dossier, dir.File(name)))
            ADD_FAILURE() << name;
        dossier->ChooseFile(false);
        if (!dossier->IsFound()) {
            ADD_FAILURE() << "not found: " << name;
            delete dossier;
            return nullptr;
        }
        return dossier;
    }

    VirtualClockScope clock;
    DossierWindows windows;
    DossierSeams seams;
    TempDir dir;
    TempDir program;

private:
    std::string mOldFolder;
};
