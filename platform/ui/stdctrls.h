// Standard controls with the class library's event rules:
// - SpeedButton: a click on a grouped button puts it down, raises the others
//   of its group on the same parent and fires OnClick; setting Down from code
//   fires nothing.
// - CheckBox: setting Checked from code fires OnClick when it changes.
// - RadioButton: setting Checked to true from code unchecks its siblings and
//   fires OnClick.
// - TrackBar/ScrollBar: Position is clamped into Min..Max; a change from code
//   fires OnChange.
// - Edit/Memo: setting Text from code fires OnChange when it changes.
// - ComboBox/ListBox: setting ItemIndex from code fires nothing.
// - RadioGroup: setting ItemIndex from code fires OnClick when it changes.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/graphics.h"

namespace ui {

class Label : public Control {
public:
    Label(Component* owner, std::string name) : Control(owner, std::move(name)) {}
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t) { transparent_ = t; }

private:
    bool transparent_ = true;
};

// What buttons share: the form's dialog keys. Enter presses the button that
// has the focus, or the form's default button when no button has it; Escape
// presses the form's cancel button (see Form::DialogKey).
class PushButton : public Control {
public:
    PushButton(Component* owner, std::string name) : Control(owner, std::move(name)) {}
    bool Default() const { return default_; }
    void SetDefault(bool d);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool c) { cancel_ = c; }
    // A user's press.
    virtual void UserClick() = 0;

private:
    bool default_ = false;
    bool cancel_ = false;
};

class Button : public PushButton {
public:
    Button(Component* owner, std::string name) : PushButton(owner, std::move(name)) {}
    int GetModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    // A user's press: sets the form's modal result when given, then OnClick.
    void UserClick() override;

private:
    int modalResult_ = mrNone;
};

class SpeedButton : public PushButton {
public:
    SpeedButton(Component* owner, std::string name) : PushButton(owner, std::move(name)) {}
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool a) { allowAllUp_ = a; }
    bool Down() const { return down_; }
    // From code: changes the state (raising group mates), fires nothing.
    void SetDown(bool d);
    bool Flat() const { return flat_; }
    void SetFlat(bool f) { flat_ = f; }
    // A user's click.
    void UserClick() override;

private:
    void RaiseGroupMates();
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool down_ = false;
    bool flat_ = false;
};

class CheckBox : public Control {
public:
    CheckBox(Component* owner, std::string name) : Control(owner, std::move(name)) {}
    bool Checked() const { return checked_; }
    void SetChecked(bool c);
    void UserClick() { SetChecked(!checked_); }

private:
    bool checked_ = false;
};

class RadioButton : public Control {
public:
    RadioButton(Component* owner, std::string name) : Control(owner, std::move(name)) {}
    bool Checked() const { return checked_; }
    void SetChecked(bool c);
    void UserClick() { SetChecked(true); }

private:
    bool checked_ = false;
};

class Edit : public Control {
public:
    Edit(Component* owner, std::string name) : Control(owner, std::move(name)) {
        SetColor(colors::White);
    }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& t);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r) { readOnly_ = r; }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; }
    NotifyEvent OnChange;
    KeyPressEvent OnKeyPress;
    KeyEvent OnKeyDown;
    NotifyEvent OnExit;
    // Typed input: runs OnKeyPress (which may swallow the key by zeroing it).
    void UserKeyPress(char key);
    void UserKeyDown(int key, ShiftState s);

private:
    std::string text_;
    bool readOnly_ = false;
    int maxLength_ = 0;
};

class Memo : public Control {
public:
    Memo(Component* owner, std::string name) : Control(owner, std::move(name)) {
        SetColor(colors::White);
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    void SetLines(std::vector<std::string> lines);
    void AddLine(const std::string& line);
    void Clear() { SetLines({}); }
    // Lines joined with "\r\n", as the class library's Text.
    std::string Text() const;
    void SetText(const std::string& t);
    NotifyEvent OnChange;
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w);
    // The modified mark: set by the user's edits (UserSetText), never by
    // text set from code; the program clears it.
    bool Modified() const { return modified_; }
    void SetModified(bool m) { modified_ = m; }
    // The user edited the text: sets the modified mark, then the text.
    void UserSetText(const std::string& t);

    // The selection as offsets into Text(); typing ends it.
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SetSelection(int start, int length);
    std::string SelText() const;
    void SelectAll();
    // The selection to the clipboard; the clipboard's text in place of the
    // selection (at the end when nothing is selected). Cut copies and then
    // removes the selection.
    void CopyToClipboard();
    void PasteFromClipboard();
    void CutToClipboard();

    // One step of undo of the user's last edit (typing, cutting, pasting);
    // undoing again redoes it. Text set from code empties the history.
    bool CanUndo() const;
    void Undo();

    // Implemented by a native peer that edits its own text, selection and
    // undo history: the clipboard commands, select-all and undo then act on
    // what the user sees there. Without one the model's own state is used.
    class NativeEditing {
    public:
        virtual ~NativeEditing() = default;
        virtual bool CanUndo() const = 0;
        virtual void Undo() = 0;
        virtual void Cut() = 0;
        virtual void Copy() = 0;
        virtual void Paste() = 0;
        virtual void SelectAll() = 0;
    };

private:
    NativeEditing* Native() const;
    void SetLinesFromCode(std::vector<std::string> lines);
    std::vector<std::string> lines_;
    bool wordWrap_ = true;
    bool modified_ = false;
    int selStart_ = 0;
    int selLength_ = 0;
    bool canUndo_ = false;
    std::string undoText_;
};

class ComboBox : public Control {
public:
    ComboBox(Component* owner, std::string name) : Control(owner, std::move(name)) {
        SetColor(colors::White);
    }
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);
    std::string Text() const;
    void SetText(const std::string& t);
    // Lines the opened list shows before it scrolls; 0 leaves it to the
    // platform.
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int lines);
    NotifyEvent OnChange;
    NotifyEvent OnSelect;
    void UserSelect(int i);

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    std::string text_;
    int dropDownCount_ = 0;
};

class ListBox : public Control {
public:
    ListBox(Component* owner, std::string name) : Control(owner, std::move(name)) {
        SetColor(colors::White);
    }
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    void AddItem(const std::string& s);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);
    void UserSelect(int i);

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

enum class BevelCut { None, Lowered, Raised };

class Panel : public Control {
public:
    Panel(Component* owner, std::string name) : Control(owner, std::move(name)) {}
    BevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(BevelCut b) { bevelOuter_ = b; }

private:
    BevelCut bevelOuter_ = BevelCut::Raised;
};

class GroupBox : public Control {
public:
    GroupBox(Component* owner, std::string name) : Control(owner, std::move(name)) {}
};

class ScrollBox : public Control {
public:
    ScrollBox(Component* owner, std::string name) : Control(owner, std::move(name)) {}
};

class RadioGroup : public Control {
public:
    RadioGroup(Component* owner, std::string name) : Control(owner, std::move(name)) {}
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);
    int Columns() const { return columns_; }
    void SetColumns(int c) { columns_ = c; }

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

enum class Orientation { Horizontal, Vertical };

// Common range logic of track bars and scroll bars.
class RangeControl : public Control {
public:
    RangeControl(Component* owner, std::string name) : Control(owner, std::move(name)) {}
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v);
    void SetRange(int min, int max);
    Orientation GetOrientation() const { return orientation_; }
    void SetOrientation(Orientation o);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int p) { pageSize_ = p; }
    NotifyEvent OnChange;

private:
    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    int pageSize_ = 2;
    Orientation orientation_ = Orientation::Horizontal;
};

class TrackBar : public RangeControl {
public:
    TrackBar(Component* owner, std::string name) : RangeControl(owner, std::move(name)) {}
    int Frequency() const { return frequency_; }
    void SetFrequency(int f) { frequency_ = f; }

private:
    int frequency_ = 1;
};

// A progress bar: shows Position between Min and Max; the user cannot
// change it.
class ProgressBar : public RangeControl {
public:
    ProgressBar(Component* owner, std::string name) : RangeControl(owner, std::move(name)) {
        SetMax(100);
    }
};

class ScrollBar : public RangeControl {
public:
    ScrollBar(Component* owner, std::string name) : RangeControl(owner, std::move(name)) {
        SetMax(100);
    }
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int v) { largeChange_ = v; }
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int v) { smallChange_ = v; }

private:
    int largeChange_ = 1;
    int smallChange_ = 1;
};

class StringGrid : public Control {
public:
    StringGrid(Component* owner, std::string name);
    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }
    void SetColCount(int c);
    void SetRowCount(int r);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int r) { fixedRows_ = r; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int c) { fixedCols_ = c; }
    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& s);
    int ColWidth(int col) const;
    void SetColWidth(int col, int w);
    // Height of every row, grid line included.
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int h);
    // The selected row, shown highlighted across the grid; -1 before one
    // is selected. A click on a cell selects that cell's row.
    int Row() const { return row_; }
    void SetRow(int r);

private:
    void Resize();
    int row_ = -1;
    int rowHeight_ = 24;
    int cols_ = 5;
    int rows_ = 5;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    std::vector<std::vector<std::string>> cells_;  // [row][col]
    std::vector<int> colWidths_;
};

// An image control: shows its bitmap pixel for pixel.
class Image : public Control {
public:
    Image(Component* owner, std::string name);
    Bitmap& Picture() { return bitmap_; }
    Canvas& GetCanvas() { return bitmap_.GetCanvas(); }
    // Sets control and bitmap size together.
    void SetBounds(int left, int top, int width, int height) override;
    bool Stretch() const { return stretch_; }
    void SetStretch(bool s) { stretch_ = s; }

private:
    Bitmap bitmap_;
    bool stretch_ = false;
};

// A paint box: OnPaint draws on its canvas whenever it is shown or repainted.
class PaintBox : public Control {
public:
    PaintBox(Component* owner, std::string name);
    Canvas& GetCanvas() { return bitmap_.GetCanvas(); }
    Bitmap& Surface() { return bitmap_; }
    void SetBounds(int left, int top, int width, int height) override;
    NotifyEvent OnPaint;
    void Repaint();

private:
    Bitmap bitmap_;
};

}  // namespace ui
