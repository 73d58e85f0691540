// Text drawing as the windows do it: one status-pane line (a single line of bold 9-pixel text on a transparent
// ground) and one paragraph of wrapped 10-pixel text on an opaque ground in the briefing panel's frame. Each
// iteration is a whole item Draw (font selected, laid out, drawn, deselected) into an 8-bit offscreen port.
// Run with --benchmark_repetitions=9 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/graphics/zFont.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zText.h"

namespace {

const char kStatusLine[] = "Pz.Kpfw. IV Ausf. G   Strength 10   Fuel 45/60   Ammo 6/7   Experience 120   Entrenched 2";

const char kParagraph[] =
    "Operation Husky has begun. Allied forces are landing along the southern coast of Sicily, supported by "
    "airborne drops inland and the guns of the fleet. You command the German and Italian forces on the island. "
    "Hold the airfields at Gela and Comiso for as long as you can, and keep the roads to Messina open: every "
    "unit that escapes across the strait will be needed on the mainland.\r"
    "Reinforcements of the Hermann Goering Division are on their way from Caltagirone. Use them to strike the "
    "beachheads before the enemy can bring his armour ashore.\r";

struct Setup {
    std::unique_ptr<zOffScreenPort> port;
    Setup()
    {
        port = std::make_unique<zOffScreenPort>(nullptr, 640, 480);
        port->Open();
    }
};

void BM_StatusPaneLine(benchmark::State& state)
{
    Setup s;
    zFont font(zString("Arial"), 9, 1);
    zStyledText text(s.port.get(), zString("%s", kStatusLine));
    text.SetFont(&font);
    text.SetFrame(4, 450, 636, 466);
    text.SetOpaque(0);
    s.port->Focus();
    for (auto _ : state) text.Draw();
    s.port->Unfocus();
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(sizeof kStatusLine - 1));
}
BENCHMARK(BM_StatusPaneLine);

void BM_WrappedParagraph(benchmark::State& state)
{
    Setup s;
    zFont font(zString("Arial"), 10, 0);
    zLongString pieces;
    zString piece;
    const char* p = kParagraph;
    while (*p) {   // pieces of up to 200 characters, as the panel adds them
        piece.AssignText("");
        char chunk[201] = {};
        int n = 0;
        while (*p && n < 200) chunk[n++] = *p++;
        piece.AssignText(chunk);
        pieces.AppendPiece(piece);
    }
    zTextShape shape(s.port.get(), pieces);
    shape.SetFont(&font);
    shape.SetFrame(139, 105, 509, 344);
    shape.SetForeColor(zColor(191, 183, 75));
    shape.SetBackColor(zColor(59, 0, 0));
    shape.SetWordWrap(1);
    s.port->Focus();
    for (auto _ : state) shape.Draw();
    s.port->Unfocus();
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(sizeof kParagraph - 1));
}
BENCHMARK(BM_WrappedParagraph);

}  // namespace
