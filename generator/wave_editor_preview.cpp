// The Wave Editor's preview: the text into GeneratorTables.EditorWave, the preview
// codes (BuildEditorPreview) and the picture of two periods (DrawPreview).
#include "generator/wave_editor_preview.h"

#include <algorithm>
#include <cmath>

#include "generator/fgen_window.h"
#include "generator/gen_state.h"
#include "generator/master_tables.h"
#include "generator/wave_editor.h"
#include "generator/waveform_library.h"
#include "platform/ui/dialogs.h"

namespace editor {

// The table is reset to 127 before anything is parsed. A text that is too large is refused without
// being parsed, and a refused parse is not interpolated, so in either case the table stays at the
// flat value.
PreviewResult FillPreviewTable(std::string_view text, std::int16_t* table) {
    std::fill(table, table + kMasterTableSize - 1, std::int16_t(127));
    PreviewResult r;
    if (text.size() > genlib::kMaxFileBytes) {
        r.refused = true;
        return r;
    }
    const genlib::ParsedLibrary parsed = genlib::ParseLibrary(text);
    r.conversionError = parsed.conversionError;
    r.refused = parsed.refused;
    // interpolated takes Interpolate's own return value; the conversion and refusal flags come
    // from the parser whether or not this runs.
    if (!parsed.refused) r.interpolated = genlib::Interpolate(parsed.points, table);
    return r;
}

}  // namespace editor

namespace {

constexpr ui::Color kGrid = 0x808080;
constexpr ui::Color kTrace = 0xFF0000;  // blue

}  // namespace

void WaveEditorWindow::DrawEmptyPreview() {
    ui::Bitmap& b = previewImage->Picture();
    const int w = b.Width(), h = b.Height();
    ui::Canvas& c = b.GetCanvas();
    c.brush.color = ui::colors::White;
    c.brush.style = ui::BrushStyle::Solid;
    c.FillRect({0, 0, w, h});
    c.pen = ui::Pen{};
    c.pen.color = kGrid;
    // Integer division sets the grid spacing; for a 480 x 240 picture there are horizontal lines
    // every 30 px and vertical lines every 48 px.
    for (int k = 0; k <= 8; ++k) {
        c.MoveTo(0, k * (h / 8));
        c.LineTo(w, k * (h / 8));
    }
    for (int k = 0; k <= 10; ++k) {
        c.MoveTo(k * (w / 10), 0);
        c.LineTo(k * (w / 10), h);
    }
    c.pen.color = ui::colors::Black;
    c.MoveTo(0, h / 2);
    c.LineTo(w - 1, h / 2);
    // With a clear brush, Rectangle draws only the outline and does not cover the grid.
    c.brush.style = ui::BrushStyle::Clear;
    c.Rectangle(0, 0, w, h);
}

void WaveEditorWindow::DrawPreview() {
    DrawEmptyPreview();
    ui::Bitmap& b = previewImage->Picture();
    const int w = b.Width(), h = b.Height();
    ui::Canvas& c = b.GetCanvas();
    c.pen.color = kTrace;
    c.pen.width = 2;
    // Two periods across the picture.
    const double step = 2.0 * kMasterPeriod / w;
    auto y = [&](double d) {
        const int code = GeneratorTables.EditorPreview[std::size_t(std::nearbyint(d))];
        // A code of 127 maps to the centre line. Each code step is 1.5/255 of half the height, so
        // for h = 240 a code of 212 (127 + 85) gives 85*1.5/255*120 + 120 = 180.
        return int(std::nearbyint((code - 127) * 1.5 / 255 * h / 2 + h / 2.0));
    };
    double d = 0;
    c.MoveTo(0, y(0));
    for (int x = 0; x <= w; ++x) {
        c.LineTo(x, y(d));
        d += step;
        if (d > kMasterPeriod) d = 0;
    }
    // The frame over the trace.
    c.pen = ui::Pen{};
    c.brush.style = ui::BrushStyle::Clear;
    c.Rectangle(0, 0, w, h);
}

void WaveEditorWindow::OnPreviewClick(ui::Object*) {
    const editor::PreviewResult r = editor::FillPreviewTable(libraryTextMemo->Text(), GeneratorTables.EditorWave.data());
    // A successful interpolation clears GeneratorState.MasterIsSine; a failed or refused text
    // leaves that flag untouched.
    if (r.interpolated) GeneratorState.MasterIsSine = 0;
    if (r.conversionError || r.refused)
        ui::MessageDlg("Error found in data file", ui::MsgDlgType::Warning, ui::mbOK);
    // When the generator window exists, it builds the preview codes through BuildEditorPreview;
    // otherwise the codes are filled from EditorWave and drawn here.
    if (generatorWindow) {
        generatorWindow->BuildEditorPreview();
    } else {
        gen::FillEditorPreview(GeneratorTables.EditorWave.data(), GeneratorTables.EditorPreview.data());
        DrawPreview();
    }
    previewCaptionLabel->SetVisible(true);
}
