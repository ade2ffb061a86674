// Peers of the controls that show lists: combo boxes, list boxes, radio
// groups and string grids.
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/qt/qt_common.h"
#include "platform/ui/qt/qt_skins.h"
#include "platform/ui/stdctrls.h"

namespace ui::qt {

namespace {

QStringList ToQList(const std::vector<std::string>& items) {
    QStringList l;
    l.reserve(qsizetype(items.size()));
    for (const auto& s : items) l << ToQ(s);
    return l;
}

void SetBase(QWidget* w, Color c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, SkinColor(c, QPalette::Base));
    w->setPalette(pal);
}

// ---- ComboBox ----------------------------------------------------------------------

class ComboBoxPeer : public ControlPeer {
public:
    explicit ComboBoxPeer(ComboBox& c) : ControlPeer(c), combo_(c) {
        auto* w = new QComboBox();
        w->setEditable(false);
        QObject::connect(w, &QComboBox::activated, w, [this](int i) {
            if (syncing_) return;
            combo_.UserSelect(i);
            if (widget_) Update(Change::State);
        });
        Adopt(w);
    }

protected:
    void ApplyState() override {
        auto* w = static_cast<QComboBox*>(widget_.data());
        const QStringList items = ToQList(combo_.Items());
        QStringList shown;
        for (int i = 0; i < w->count(); ++i) shown << w->itemText(i);
        if (shown != items) {
            w->clear();
            w->addItems(items);
        }
        w->setCurrentIndex(combo_.ItemIndex());
        if (combo_.DropDownCount() > 0 && w->maxVisibleItems() != combo_.DropDownCount()) {
            // Styles that open the list as a popup over the box ignore the
            // line count; the plain list below the box keeps it.
            if (w->styleSheet().isEmpty()) w->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
            w->setMaxVisibleItems(combo_.DropDownCount());
        }
        // A text that is not one of the items shows in the empty box.
        w->setPlaceholderText(combo_.ItemIndex() < 0 ? ToQ(combo_.Text()) : QString());
    }
    void ApplyColor() override { SetBase(widget_, combo_.GetColor()); }

private:
    ComboBox& combo_;
};

// ---- ListBox ---------------------------------------------------------------------------

class ListBoxPeer : public ControlPeer {
public:
    explicit ListBoxPeer(ListBox& l) : ControlPeer(l), list_(l) {
        auto* w = new QListWidget();
        QObject::connect(w, &QListWidget::currentRowChanged, w, [this](int row) {
            if (syncing_) return;
            list_.UserSelect(row);
        });
        QObject::connect(w, &QListWidget::itemDoubleClicked, w, [this](QListWidgetItem*) {
            if (list_.OnDblClick) list_.OnDblClick(&list_);
        });
        Adopt(w);
    }

protected:
    void ApplyState() override {
        auto* w = static_cast<QListWidget*>(widget_.data());
        const auto& items = list_.Items();
        bool same = w->count() == int(items.size());
        for (int i = 0; same && i < w->count(); ++i) same = w->item(i)->text() == ToQ(items[size_t(i)]);
        if (!same) {
            w->clear();
            w->addItems(ToQList(items));
        }
        w->setCurrentRow(list_.ItemIndex());
        if (list_.ItemIndex() < 0) w->clearSelection();
    }
    void ApplyColor() override { SetBase(widget_, list_.GetColor()); }

private:
    ListBox& list_;
};

// ---- RadioGroup -----------------------------------------------------------------------

class RadioGroupPeer : public ControlPeer {
public:
    explicit RadioGroupPeer(RadioGroup& g) : ControlPeer(g), group_(g) {
        Adopt(new MouseWidget<QGroupBox>(&g));
    }

protected:
    void ApplyCaption() override {
        static_cast<QGroupBox*>(widget_.data())->setTitle(ToQ(group_.Caption()));
    }
    void ApplyColor() override {
        if (group_.GetColor() == colors::BtnFace) widget_->setAutoFillBackground(false);
        else FillBackground(widget_);
    }
    void ApplyFont() override {
        ControlPeer::ApplyFont();
        Arrange();
    }
    void ApplyGeometry() override {
        ControlPeer::ApplyGeometry();
        Arrange();
    }
    void ApplyState() override {
        const QStringList items = ToQList(group_.Items());
        if (items != captions_) {
            // The clicked button may be the one whose handler changed the
            // items: the old buttons go once the event is done.
            for (auto& b : buttons_)
                if (b) {
                    b->hide();
                    b->disconnect();
                    b->deleteLater();
                }
            buttons_.clear();
            captions_ = items;
            for (int i = 0; i < items.size(); ++i) {
                auto* b = new QRadioButton(items[i], widget_);
                b->setAutoExclusive(false);
                QObject::connect(b, &QRadioButton::clicked, b, [this, i] {
                    if (syncing_) return;
                    group_.SetItemIndex(i);
                    if (widget_) Update(Change::State);
                });
                b->show();
                buttons_.emplace_back(b);
            }
            Arrange();
        }
        for (int i = 0; i < int(buttons_.size()); ++i)
            if (buttons_[size_t(i)]) buttons_[size_t(i)]->setChecked(i == group_.ItemIndex());
    }
    void ApplyOther() override { Arrange(); }

private:
    // Buttons in columns, rows spread over the height below the caption.
    void Arrange() {
        if (buttons_.empty()) return;
        const int n = int(buttons_.size());
        const int cols = std::max(1, group_.Columns());
        const int perCol = (n + cols - 1) / cols;
        const int textH = QFontMetrics(widget_->font()).height();
        const int width = (group_.Width() - 10) / cols;
        const int avail = group_.Height() - textH - 5;
        const int rowH = std::max(1, avail / perCol);
        const int top = textH + 1 + (avail % perCol) / 2;
        for (int i = 0; i < n; ++i)
            if (QRadioButton* b = buttons_[size_t(i)])
                b->setGeometry((i / perCol) * width + 8, (i % perCol) * rowH + top, width, rowH);
    }

    RadioGroup& group_;
    QStringList captions_;
    std::vector<QPointer<QRadioButton>> buttons_;
};

// ---- StringGrid ---------------------------------------------------------------------

class StringGridPeer : public ControlPeer {
public:
    explicit StringGridPeer(StringGrid& g) : ControlPeer(g), grid_(g) {
        auto* w = new QTableWidget();
        w->horizontalHeader()->hide();
        w->verticalHeader()->hide();
        w->verticalHeader()->setMinimumSectionSize(1);
        w->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        w->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w->setSelectionMode(QAbstractItemView::SingleSelection);
        w->setSelectionBehavior(QAbstractItemView::SelectRows);
        QObject::connect(w, &QTableWidget::cellDoubleClicked, w, [this](int, int) {
            if (grid_.OnDblClick) grid_.OnDblClick(&grid_);
        });
        QObject::connect(w, &QTableWidget::cellClicked, w, [this](int row, int) {
            grid_.SetRow(row);
            grid_.Click();
        });
        Adopt(w);
    }

protected:
    void ApplyState() override {
        auto* w = static_cast<QTableWidget*>(widget_.data());
        const int rows = grid_.RowCount(), cols = grid_.ColCount();
        const bool reshaped = w->rowCount() != rows || w->columnCount() != cols;
        if (w->rowCount() != rows) w->setRowCount(rows);
        if (w->columnCount() != cols) w->setColumnCount(cols);
        if (reshaped || shownCols_ != cols || shown_.size() != size_t(rows) * size_t(cols)) {
            shown_.assign(size_t(rows) * size_t(cols), Shown{});
            shownCols_ = cols;
        }
        const QColor fixed = ToQColor(colors::BtnFace);
        // A program fills its grid a cell at a time, each cell a change of
        // its own: only cells whose text or kind differs from what the
        // table shows are handed to it (each hand-over repaints the cell).
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                Shown& was = shown_[size_t(r) * size_t(cols) + size_t(c)];
                const std::string& cell = grid_.Cell(c, r);
                const bool isFixed = r < grid_.FixedRows() || c < grid_.FixedCols();
                const char kind = isFixed ? 1 : 2;
                // A cell shown before has its item: the table is only
                // asked for cells that change.
                if (was.kind == kind && was.text == cell) continue;
                QTableWidgetItem* it = w->item(r, c);
                if (!it) {
                    it = new QTableWidgetItem();
                    w->setItem(r, c, it);
                }
                const QString text = ToQ(cell);
                if (it->text() != text) it->setText(text);
                if (was.kind != kind) {
                    it->setBackground(isFixed ? QBrush(fixed) : QBrush());
                    it->setFlags(isFixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                }
                was.text = cell;
                was.kind = kind;
            }
        ApplySizes();
        ApplyRow(w);
    }
    void ApplyGeometry() override {
        ControlPeer::ApplyGeometry();
        ApplySizes();
    }
    void ApplyColor() override { SetBase(widget_, grid_.GetColor()); }

private:
    // The model's selected row, highlighted whole; the table's own pick of
    // a current cell is replaced by it.
    void ApplyRow(QTableWidget* w) {
        const int row = grid_.Row();
        if (row < 0 || row >= w->rowCount()) return;
        QItemSelectionModel* sel = w->selectionModel();
        if (w->currentRow() == row && sel && sel->isRowSelected(row, QModelIndex())) return;
        w->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Column widths and the row height the program set; rows added later
    // take the height too.
    void ApplySizes() {
        auto* w = static_cast<QTableWidget*>(widget_.data());
        for (int c = 0; c < grid_.ColCount() && c < w->columnCount(); ++c)
            if (w->columnWidth(c) != grid_.ColWidth(c)) w->setColumnWidth(c, grid_.ColWidth(c));
        const int h = grid_.DefaultRowHeight();
        QHeaderView* rows = w->verticalHeader();
        if (rows->defaultSectionSize() != h) rows->setDefaultSectionSize(h);
        for (int r = 0; r < w->rowCount(); ++r)
            if (w->rowHeight(r) != h) w->setRowHeight(r, h);
    }

    StringGrid& grid_;
    // What each cell of the table shows, row by row: its text and whether
    // it is a fixed cell (1) or not (2); 0 until first shown.
    struct Shown {
        std::string text;
        char kind = 0;
    };
    std::vector<Shown> shown_;
    int shownCols_ = 0;
};

}  // namespace

std::unique_ptr<Peer> CreateListControlPeer(Control& c) {
    if (auto* x = dynamic_cast<ComboBox*>(&c)) return MakePeer<ComboBoxPeer>(*x);
    if (auto* x = dynamic_cast<ListBox*>(&c)) return MakePeer<ListBoxPeer>(*x);
    if (auto* x = dynamic_cast<RadioGroup*>(&c)) return MakePeer<RadioGroupPeer>(*x);
    if (auto* x = dynamic_cast<StringGrid*>(&c)) return MakePeer<StringGridPeer>(*x);
    return nullptr;
}

}  // namespace ui::qt
