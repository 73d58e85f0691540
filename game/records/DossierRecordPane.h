// DossierRecordPane: the dossier window's list of log lines. Row n is log line n of the dossier file, read when the
// row is drawn from the file the pane keeps open (read-only) for its whole life. The list has as many rows as the
// dossier's line count, cut to the lines the file really holds; a line that cannot be read shows empty. The
// scroll bar stands at a fixed place of the window, (408, 138)-(426, 343).
#pragma once

#include <cstdint>

#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"
#include "framework/ui/TextListPane.h"

class DossierFile;

class DossierRecordPane : public TextListPane {
public:
    // The list on the window's rectangle; the dossier is not owned. Opened by Open.
    DossierRecordPane(DossierFile* dossier, zPane* window, const zRect& frame);
    // Closes the dossier file, then the list.
    ~DossierRecordPane() override;

    // The list's opening, then the dossier file opened read-only, one column and the rows it holds.
    void Open() override;
    void VerticalBarRect(zRect& out) override;
    zString ItemText(int32_t row) override { return GetLogLine(row); }

    // Log line n, empty when it cannot be read.
    const zString& GetLogLine(int32_t n);
    int32_t RowCount() const { return mRows; }

    static const zRect kScrollBarRect;

private:
    DossierFile* mDossier;
    zString mLine;
    int32_t mRows = 0;
};
