// The Bode data text on the clipboard, and clearing all of it or its last
// trace.
#include "bode/bode_data.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "platform/ui/application.h"

void TBode_plot::CopyData1Click(ui::Object*) { ui::App().GetBackend().SetClipboardText(Memo1->Text()); }

void TBode_plot::SpeedButton4Click(ui::Object*) {
    Memo1->Clear();
    BodeTraceIndex = 0;
    curve_0();
    tekstit();
}

void TBode_plot::SpeedButton5Click(ui::Object*) {
    std::vector<std::string> lines = Memo1->Lines();
    if (lines.empty()) return;
    // Back to the header of the last trace, the header included.
    size_t keep = 0;
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].rfind(bode::kHeaderField, 0) == 0) {
            keep = i;
            break;
        }
    lines.resize(keep);
    Memo1->SetLines(std::move(lines));
    draw();
}
