/*
 * Writes an eight-frame movie to a temporary folder, opens it as a zWinMovie and checks its size,
 * windows, playback, notices and failure to open. The fixture points the program folder at the
 * temporary one before it builds the zFile, and puts the old folder back afterwards. Notices add
 * up over a test, so a second full playback brings the count to 2.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SoundTestSupport.h"
#include "framework/base/zFile.h"
#include "framework/graphics/Movie.h"
#include "platform/media/MovieWriter.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

namespace {

class Movies : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        // The alias counter outlives a movie; without the reset, the names Movie0 and Movie1 would
        // depend on which tests ran before.
        zWinMovie::ResetAliasCounter();
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(mTemp.Path());
        // Eight frames at 10 per second: 800 ms.
        MovieWriter writer;
        ASSERT_TRUE(writer.Begin(64, 48, 10, 0));
        std::vector<uint8_t> rgb(64 * 48 * 3, 90);
        for (int i = 0; i < 8; ++i) ASSERT_TRUE(writer.AddFrame(rgb.data()));
        ASSERT_EQ(writer.Finish(mTemp.File("001.MOV")), 0);
        mFile = std::make_unique<zFile>(zString("%s", "001.MOV"));
    }
    void TearDown() override
    {
        mFile.reset();
        sysSetProgramFolder(mOldFolder);
        SoundFixture::TearDown();
    }
    TempDir mTemp;
    std::string mOldFolder;
    std::unique_ptr<zFile> mFile;
};

TEST_F(Movies, AMovieOpensReportsItsSizePlaysToItsEndAndNotifies)
{
    std::unique_ptr<zWinMovie> movie(zWinMovie::Create(*mFile, nullptr));
    ASSERT_TRUE(movie->IsOpen());
    EXPECT_EQ(movie->GetAlias(), "Movie0");
    EXPECT_EQ(movie->GetSize(), zPoint(64, 48));
    zRect source;
    movie->GetSourceRect(source);
    EXPECT_EQ(source.mRight, 64);
    EXPECT_EQ(source.mBottom, 48);
    ASSERT_TRUE(movie->GetVideoWindow());
    EXPECT_EQ(Windows().Find(movie->GetVideoWindow())->showState, 5);
    movie->SetFrame(zRect(175, 123, 175 + 64, 123 + 48));
    movie->Play();
    EXPECT_TRUE(movie->IsPlaying());
    const auto* notify = Windows().Find(movie->GetNotifyWindow());
    EXPECT_EQ(notify->x, 175);
    EXPECT_EQ(notify->width, 64);
    EXPECT_EQ(Windows().Find(movie->GetVideoWindow())->height, 48);
    // 700 ms falls short of the 800 ms movie, and 850 ms passes its end. The end stops playback
    // but leaves the movie open, so it can be rewound.
    Run(700);
    EXPECT_TRUE(movie->IsPlaying());
    Run(150);
    EXPECT_FALSE(movie->IsPlaying());
    EXPECT_TRUE(movie->IsOpen());
    EXPECT_EQ(Notices(kNotifySuccessful), 1);
    // Rewound, it plays again.
    movie->Rewind();
    movie->Play();
    Run(850);
    EXPECT_EQ(Notices(kNotifySuccessful), 2);
    EXPECT_EQ(movie->GetError(), 0);
}

TEST_F(Movies, StopAbortsAndAliasesCount)
{
    std::unique_ptr<zWinMovie> first(zWinMovie::Create(*mFile, nullptr));
    std::unique_ptr<zWinMovie> second(zWinMovie::Create(*mFile, nullptr));
    EXPECT_EQ(second->GetAlias(), "Movie1");
    first->Play();
    Run(100);
    first->Stop();
    EXPECT_FALSE(first->IsPlaying());
    // Runs past the point where the movie would have ended, to show that a stopped movie sends the
    // aborted notice and no successful one later.
    Run(1000);
    EXPECT_EQ(Notices(kNotifyAborted), 1);
    EXPECT_EQ(Notices(kNotifySuccessful), 0);
    // The handle is read now because the movie is gone after the reset. The one device still open
    // then belongs to second.
    const MediaWindow notify = first->GetNotifyWindow();
    first.reset();
    EXPECT_EQ(Windows().Find(notify), nullptr);
    EXPECT_EQ(MediaOpenDeviceCount(), 1);
}

TEST_F(Movies, AMovieThatCannotBeOpenedRaisesAFileError)
{
    zFile missing(zString("%s", "099.MOV"));
    const size_t windowsBefore = Windows().WindowsOfClass("zWinMovie").size();
    // Caught by hand and not with EXPECT_THROW, since the code and the file name left in
    // gFileErrorName are checked too.
    try {
        zWinMovie::Create(missing, nullptr);
        FAIL() << "no exception";
    } catch (const zException& e) {
        EXPECT_TRUE(e == "exFileError");
        EXPECT_EQ(e.GetCode(), 5);
        EXPECT_STREQ(gFileErrorName.GetText(), missing.GetNativeFile().GetFullPath());
    }
    EXPECT_EQ(Windows().WindowsOfClass("zWinMovie").size(), windowsBefore);
    // A damaged file is refused the same way.
    mTemp.Write("002.MOV", "RIFF\x10\0\0\0AVI junk");
    zFile damaged(zString("%s", "002.MOV"));
    // This file exists, so the refusal comes from its content.
    EXPECT_THROW(zWinMovie::Create(damaged, nullptr), zException);
}

} // namespace
