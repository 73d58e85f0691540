// DossierWindow: one general's service record. Name, date of creation and time on active duty, the win and loss
// counters of campaign, scenario and remote play, and below them the scrolling list of the dossier's log lines
// (DossierRecordPane). A modal frameless pop-up with a single close button; it changes nothing. The background
// and the close button follow the dossier's side ("aldoswin" Allied, "gedoswin" Axis).
//
// With ownsDossier the window deletes the dossier when it goes; otherwise the dossier stays with its holder (an
// assigned general shown from the assignment window).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"
#include "framework/ui/zPaneEvents.h"
#include "framework/ui/zWindow.h"

class DossierFile;
class DossierRecordPane;
class PushButton;
class zFont;
class zPicture;
class zStyledText;

class DossierWindow : public zWindow {
public:
    static const zRect kRecordPaneRect;
    static constexpr int16_t kLineStep = 12;

    // Builds, centres and shows the window. "exNilPtr" when a part cannot be made.
    DossierWindow(DossierFile* dossier, bool ownsDossier);
    // The background, the close button, the record pane (which closes the dossier file), the font and the text
    // field; then the dossier when the window owns it. A window that could not be built leaves the dossier with its
    // caller.
    ~DossierWindow() override;

    void Draw(const zRect& rect) override;
    void BuildMenus() override {}

    // The close button of the dossier's side: "doscld"/"dosclu" (Allied) or "gedoscld"/"gedosclu" (Axis).
    static PushButton* CreateCloseButton(zWindow* window, bool allied);
    // One line of the record: the label at the line's place, the value at the value column. A position of x or y
    // 0 keeps that coordinate of the line before; a column offset of 0 keeps the offset before; then the line
    // moves down by 12 pixels.
    void DrawColumnText(const zString& label, const zString& value, const zPoint& position, int16_t columnOffset);
    void CloseClicked(zPaneByteEvent* event);

    // The duty time as the record shows it: "   DDD : HH : MM : SS" (whole years left out; a negative time as 0).
    static zString FormatDutyTime(int32_t dutyTimeMs);

    // ---- for tests ----
    struct DrawnText {
        std::string text;
        zRect frame;
    };
    // The labels and values written by the last draw, in the order written.
    const std::vector<DrawnText>& DrawnTexts() const { return mDrawn; }
    DossierRecordPane* RecordPane() const { return mRecordPane.get(); }
    PushButton* CloseButton() const { return mCloseButton.get(); }
    DossierFile* Dossier() const { return mDossier; }

private:
    void DrawField(const zString& text, const zRect& frame);

    DossierFile* mDossier;
    // Declared in the reverse of their teardown: the background goes first, the owned dossier last.
    std::unique_ptr<DossierFile> mOwnedDossier;
    std::unique_ptr<zStyledText> mTextField;
    std::unique_ptr<zFont> mTextFont;
    std::unique_ptr<DossierRecordPane> mRecordPane;
    std::unique_ptr<PushButton> mCloseButton;
    std::unique_ptr<zPicture> mBackground;
    // The line the next text goes to and the value column's offset; both carry over from one line to the next.
    zRect mLine{0, 0, 500, kLineStep};
    int16_t mColumnOffset = 0;
    std::vector<DrawnText> mDrawn;
};

// Shows the dossier in a new window (the dossier's ShowWindow): "exNilPtr" when the window cannot be made, and an
// owned dossier is deleted then.
void showDossierWindow(DossierFile* dossier, bool ownsDossier);
