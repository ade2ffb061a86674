/*
 * Implements the standard controls' event rules. Setters compare the new value with the stored
 * one, store it, and call Changed with the kind of change so the peer refreshes. They then fire
 * the control's event where the rule asks for it. User actions run through the same setters and
 * add the user-only events. Memo keeps its lines as the model and rebuilds Text() from them. It
 * holds one undo step and its own selection, and hands clipboard, select-all and undo to a native
 * editing peer when there is one. Grouped speed buttons and radio buttons search their parent's
 * children to reset siblings.
 */
#include "platform/ui/stdctrls.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/form.h"
#include "platform/ui/strings.h"

namespace ui {

// ---- Button ---------------------------------------------------------------

void PushButton::SetDefault(bool d) {
    if (d == default_) return;
    default_ = d;
    Changed(Change::Other);
}

void Button::UserClick() {
    if (!Enabled()) return;
    // The form's modal result is set before OnClick runs.
    if (modalResult_ != mrNone)
        if (Form* f = ParentForm()) f->SetModalResult(modalResult_);
    Click();
}

// ---- SpeedButton ----------------------------------------------------------

void SpeedButton::RaiseGroupMates() {
    // Only siblings on the same parent with the same non-zero group index are raised. Each one
    // gets its own state change, and none fires OnClick.
    if (groupIndex_ == 0 || !Parent()) return;
    for (Control* c : Parent()->Children()) {
        auto* sb = dynamic_cast<SpeedButton*>(c);
        if (sb && sb != this && sb->groupIndex_ == groupIndex_ && sb->down_) {
            sb->down_ = false;
            sb->Changed(Change::State);
        }
    }
}

void SpeedButton::SetDown(bool d) {
    // An ungrouped button can never stay down, so a request for down becomes up.
    if (groupIndex_ == 0) d = false;
    if (d == down_) return;
    // A grouped button that may not be all up only rises when another one
    // of its group goes down.
    if (down_ && !d && !allowAllUp_) return;
    down_ = d;
    if (d) RaiseGroupMates();
    Changed(Change::State);
}

void SpeedButton::UserClick() {
    if (!Enabled()) return;
    // A click on a down button raises it only when all-up is allowed. OnClick fires for every
    // enabled click, grouped or not, even when nothing changed.
    if (groupIndex_ != 0) {
        if (down_) {
            if (allowAllUp_) {
                down_ = false;
                Changed(Change::State);
            }
        } else {
            down_ = true;
            RaiseGroupMates();
            Changed(Change::State);
        }
    }
    Click();
}

// ---- CheckBox / RadioButton ----------------------------------------------

void CheckBox::SetChecked(bool c) {
    if (c == checked_) return;
    checked_ = c;
    Changed(Change::State);
    Click();
}

void RadioButton::SetChecked(bool c) {
    if (c == checked_) return;
    checked_ = c;
    Changed(Change::State);
    // Unchecking fires nothing and leaves siblings alone. Checking unchecks every other
    // RadioButton among the parent's children before OnClick.
    if (!c) return;
    if (Parent())
        for (Control* s : Parent()->Children()) {
            auto* rb = dynamic_cast<RadioButton*>(s);
            if (rb && rb != this && rb->checked_) {
                rb->checked_ = false;
                rb->Changed(Change::State);
            }
        }
    Click();
}

// ---- Edit / Memo ---------------------------------------------------------

void Edit::SetText(const std::string& t) {
    // MaxLength limits typing only; text set from code is kept whole.
    if (t == text_) return;
    text_ = t;
    Changed(Change::State);
    if (OnChange) OnChange(this);
}

void Edit::UserKeyPress(char key) {
    if (OnKeyPress) OnKeyPress(this, key);
    // Backspace drops the last byte, and other bytes below 32 are ignored. A maxLength_ of 0 or
    // less means no limit. ReadOnly blocks editing, but OnKeyPress still runs.
    if (key == 0 || readOnly_) return;
    if (key == '\b') {
        if (!text_.empty()) SetText(text_.substr(0, text_.size() - 1));
    } else if (static_cast<unsigned char>(key) >= 32) {
        if (maxLength_ > 0 && int(text_.size()) >= maxLength_) return;
        SetText(text_ + key);
    }
}

void Edit::UserKeyDown(int key, ShiftState s) {
    if (OnKeyDown) OnKeyDown(this, key, s);
}

void Memo::SetLines(std::vector<std::string> lines) {
    canUndo_ = false;
    undoText_.clear();
    SetLinesFromCode(std::move(lines));
}

void Memo::SetLinesFromCode(std::vector<std::string> lines) {
    // Shared by the code and user paths, and it leaves undo state to its callers. Equal lines fire
    // nothing.
    if (lines == lines_) return;
    lines_ = std::move(lines);
    Changed(Change::State);
    if (OnChange) OnChange(this);
}

void Memo::SetWordWrap(bool w) {
    if (w == wordWrap_) return;
    wordWrap_ = w;
    Changed(Change::Other);
}


void Memo::AddLine(const std::string& line) {
    // Always counts as a change, even for an empty line, and leaves the undo step as it was.
    lines_.push_back(line);
    Changed(Change::State);
    if (OnChange) OnChange(this);
}

void Memo::SetSelection(int start, int length) {
    const int size = int(Text().size());
    // Both values are clamped into the current text: with a 10-byte Text(), a start of 12 becomes
    // 10 and any length becomes 0.
    selStart_ = std::clamp(start, 0, size);
    selLength_ = std::clamp(length, 0, size - selStart_);
}

std::string Memo::SelText() const { return Text().substr(size_t(selStart_), size_t(selLength_)); }

Memo::NativeEditing* Memo::Native() const { return dynamic_cast<NativeEditing*>(GetPeer()); }

void Memo::SelectAll() {
    if (NativeEditing* n = Native()) n->SelectAll();
    // The model's selection is updated even after a native select-all.
    SetSelection(0, int(Text().size()));
}

void Memo::CopyToClipboard() {
    if (NativeEditing* n = Native()) {
        n->Copy();
        return;
    }
    // Without an application instance there is no backend, so nothing is copied.
    if (selLength_ > 0 && Application::Instance()) App().GetBackend().SetClipboardText(SelText());
}

void Memo::CutToClipboard() {
    if (NativeEditing* n = Native()) {
        n->Cut();
        return;
    }
    if (selLength_ == 0) return;
    // Copies first, then erases through UserSetText so the cut becomes the undo step; selStart_
    // stays put.
    CopyToClipboard();
    std::string text = Text();
    text.erase(size_t(selStart_), size_t(selLength_));
    UserSetText(text);
    selLength_ = 0;
}

void Memo::PasteFromClipboard() {
    if (NativeEditing* n = Native()) {
        n->Paste();
        return;
    }
    if (!Application::Instance()) return;
    const std::string paste = App().GetBackend().ClipboardText();
    std::string text = Text();
    // Text() ends every line with CR LF; an insertion at the very end goes
    // before the last line end so it joins the last line.
    size_t at = selLength_ > 0 || selStart_ > 0 ? size_t(selStart_) : text.size();
    // Lines {"ab"} give "ab\r\n" (4 bytes), and an insertion point of 4 moves back to 2, giving
    // "ab" + paste + "\r\n". A caret at 0 with nothing selected pastes at the end, not the start.
    if (selLength_ == 0 && at == text.size() && text.size() >= 2) at -= 2;
    text.replace(at, size_t(selLength_), paste);
    UserSetText(text);
    selStart_ = int(at + paste.size());
    selLength_ = 0;
}

void Memo::UserSetText(const std::string& text) {
    const std::string before = Text();
    std::vector<std::string> lines = SplitLines(text);
    // Compared after splitting, so an edit that leaves the same lines records no undo and sets no
    // modified mark.
    if (lines == lines_) return;
    undoText_ = before;
    canUndo_ = true;
    modified_ = true;
    SetLinesFromCode(std::move(lines));
}

bool Memo::CanUndo() const {
    if (NativeEditing* n = Native()) return n->CanUndo();
    return canUndo_;
}

void Memo::Undo() {
    if (NativeEditing* n = Native()) {
        n->Undo();
        return;
    }
    if (!canUndo_) return;
    // The current text becomes the new undo step, so a second Undo redoes the edit; canUndo_ stays
    // true.
    const std::string redo = Text();
    SetLinesFromCode(SplitLines(undoText_));
    undoText_ = redo;
    modified_ = true;
    selLength_ = 0;
}

std::string Memo::Text() const {
    // Every line, the last included, ends with CR LF; no lines give an empty string.
    std::string r;
    for (const auto& l : lines_) {
        r += l;
        r += "\r\n";
    }
    return r;
}


// Goes through SetLines, so text set from code also clears the undo step.
void Memo::SetText(const std::string& t) { SetLines(SplitLines(t)); }

// ---- ComboBox / ListBox / RadioGroup -------------------------------------

void ComboBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // A still-valid index is kept, and so is the edit text, even if the item at that index
    // changed.
    if (itemIndex_ >= int(items_.size())) itemIndex_ = -1;
    Changed(Change::State);
}

void ComboBox::SetItemIndex(int i) {
    // Out-of-range indexes become -1, and -1 leaves the edit text as it was.
    if (i < -1 || i >= int(items_.size())) i = -1;
    itemIndex_ = i;
    if (i >= 0) text_ = items_[size_t(i)];
    Changed(Change::State);
}

std::string ComboBox::Text() const { return text_; }

void ComboBox::SetDropDownCount(int lines) {
    lines = std::max(lines, 0);
    if (lines == dropDownCount_) return;
    dropDownCount_ = lines;
    Changed(Change::State);
}

void ComboBox::SetText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    auto it = std::find(items_.begin(), items_.end(), t);
    // The first item equal to the text becomes selected; text matching no item selects none.
    itemIndex_ = it == items_.end() ? -1 : int(it - items_.begin());
    Changed(Change::State);
}

void ComboBox::UserSelect(int i) {
    SetItemIndex(i);
    // A choice from the list: OnClick, then OnSelect, or OnChange when no
    // OnSelect handler is set.
    Click();
    if (OnSelect)
        OnSelect(this);
    else if (OnChange)
        OnChange(this);
}

void ListBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    if (itemIndex_ >= int(items_.size())) itemIndex_ = -1;
    Changed(Change::State);
}

void ListBox::AddItem(const std::string& s) {
    items_.push_back(s);
    Changed(Change::State);
}

void ListBox::SetItemIndex(int i) {
    if (i < -1 || i >= int(items_.size())) i = -1;
    itemIndex_ = i;
    Changed(Change::State);
}

void ListBox::UserSelect(int i) {
    SetItemIndex(i);
    Click();
}

void RadioGroup::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    if (itemIndex_ >= int(items_.size())) itemIndex_ = -1;
    Changed(Change::State);
}

void RadioGroup::SetItemIndex(int i) {
    if (i < -1 || i >= int(items_.size())) i = -1;
    if (i == itemIndex_) return;
    itemIndex_ = i;
    Changed(Change::State);
    Click();
}

// ---- Track bars and scroll bars -----------------------------------------

void RangeControl::SetMin(int v) { SetRange(v, std::max(v, max_)); }
// The minimum follows the maximum down: range 0..10 after SetMax(-5) becomes -5..-5. SetMin raises
// the maximum the same way.
void RangeControl::SetMax(int v) { SetRange(std::min(min_, v), v); }

void RangeControl::SetRange(int mn, int mx) {
    if (mx < mn) mx = mn;
    min_ = mn;
    max_ = mx;
    Changed(Change::State);
    // Re-clamps the position into the new range and fires OnChange if it moved: position 5 with a
    // new range 10..20 becomes 10.
    SetPosition(position_);
}

void RangeControl::SetPosition(int v) {
    v = std::clamp(v, min_, max_);
    if (v == position_) return;
    position_ = v;
    Changed(Change::State);
    if (OnChange) OnChange(this);
}

void RangeControl::SetOrientation(Orientation o) {
    orientation_ = o;
    Changed(Change::Geometry);
}

// ---- StringGrid ------------------------------------------------------------

StringGrid::StringGrid(Component* owner, std::string name) : Control(owner, std::move(name)) {
    SetColor(colors::White);
    Resize();
}

void StringGrid::Resize() {
    // Cells beyond the new counts are dropped and new ones start empty. Existing column widths are
    // kept, and new columns get 64.
    cells_.resize(size_t(rows_));
    for (auto& r : cells_) r.resize(size_t(cols_));
    colWidths_.resize(size_t(cols_), 64);
    Changed(Change::State);
}

void StringGrid::SetColCount(int c) {
    cols_ = std::max(1, c);
    Resize();
}

void StringGrid::SetRowCount(int r) {
    rows_ = std::max(1, r);
    // A selected row past the new end moves to the last row; -1 stays.
    if (row_ >= rows_) row_ = rows_ - 1;
    Resize();
}

const std::string& StringGrid::Cell(int col, int row) const {
    static const std::string empty;
    // Out-of-range reads return this shared empty string.
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return empty;
    return cells_[size_t(row)][size_t(col)];
}

void StringGrid::SetCell(int col, int row, const std::string& s) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
    // A table refilled with the texts it shows tells nobody: the peer has
    // nothing to compare or redraw.
    std::string& cell = cells_[size_t(row)][size_t(col)];
    if (cell == s) return;
    cell = s;
    Changed(Change::State);
}

int StringGrid::ColWidth(int col) const {
    return col >= 0 && col < cols_ ? colWidths_[size_t(col)] : 0;
}

void StringGrid::SetColWidth(int col, int w) {
    if (col < 0 || col >= cols_) return;
    colWidths_[size_t(col)] = w;
    Changed(Change::Geometry);
}

void StringGrid::SetDefaultRowHeight(int h) {
    rowHeight_ = std::max(1, h);
    Changed(Change::Geometry);
}

void StringGrid::SetRow(int r) {
    // Negative, out-of-range and repeated rows are ignored, so this setter cannot return the
    // selection to -1.
    if (r < 0 || r >= rows_ || r == row_) return;
    row_ = r;
    Changed(Change::State);
}

// ---- Image / PaintBox ----------------------------------------------------

Image::Image(Component* owner, std::string name) : Control(owner, std::move(name)) {
    // Any bitmap change reaches the peer as a picture change of the control.
    bitmap_.onChange = [this] { Changed(Change::Picture); };
}

void Image::SetBounds(int left, int top, int width, int height) {
    Control::SetBounds(left, top, width, height);
    // The bitmap follows the control's size, and Touch marks the picture changed so it is shown
    // again.
    if (bitmap_.Width() != width || bitmap_.Height() != height) {
        bitmap_.SetSize(width, height);
        bitmap_.Touch();
    }
}

PaintBox::PaintBox(Component* owner, std::string name) : Control(owner, std::move(name)) {
    bitmap_.onChange = [this] { Changed(Change::Picture); };
}

void PaintBox::SetBounds(int left, int top, int width, int height) {
    Control::SetBounds(left, top, width, height);
    // Unlike Image, there is no Touch here; the surface is shown again at the next Repaint.
    if (bitmap_.Width() != width || bitmap_.Height() != height) bitmap_.SetSize(width, height);
}

void PaintBox::Repaint() {
    // OnPaint draws first, then Touch reports the finished picture as one change.
    if (OnPaint) OnPaint(this);
    bitmap_.Touch();
}

}  // namespace ui
