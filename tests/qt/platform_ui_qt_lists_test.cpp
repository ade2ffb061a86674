// String grids on the Qt backend: rows take the height the program sets, so
// controls laid over the rows stay beside them; and the Waveform Parameters
// window built on one shows every row, box and caption without scrolling.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
#include <QTableWidget>

#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/qt/qt_common.h"
#include "platform/ui/stdctrls.h"
#include "scope/windows/measure_window.h"
#include "tests/qt/qt_test_support.h"

namespace {

class QtLists : public ::testing::Test {
protected:
    QtLists() : app_(ui::qt::CreateBackend(test::qtArgc, test::qtArgv)) {}

    static void Pump() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    template <class W>
    static W* WidgetOf(ui::Control* c) {
        auto* p = ui::qt::PeerOf(c);
        return p ? dynamic_cast<W*>(p->widget()) : nullptr;
    }

    ui::Application app_;
};

TEST_F(QtLists, GridRowsTakeTheHeightTheProgramSetsAlsoWhenAddedLater) {
    ui::Form* form = nullptr;
    app_.CreateForm(form);
    form->SetBounds(10, 10, 300, 300);
    auto* grid = form->Make<ui::StringGrid>("Grid");
    grid->SetParent(form);
    grid->SetColCount(2);
    grid->SetRowCount(5);
    form->Show();
    auto* table = WidgetOf<QTableWidget>(grid);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowHeight(0), grid->DefaultRowHeight());

    grid->SetDefaultRowHeight(17);
    grid->SetRowCount(9);
    Pump();
    ASSERT_EQ(table->rowCount(), 9);
    for (int r = 0; r < 9; ++r) EXPECT_EQ(table->rowHeight(r), 17) << "row " << r;
}

// The table follows the grid cell by cell: texts written one at a time,
// a text written again, the fixed rows and columns changed later (their
// shade and whether they can be selected), and a change of shape that
// keeps the number of cells.
TEST_F(QtLists, GridTableShowsEveryCellTextAndKindAfterEachChange) {
    ui::Form* form = nullptr;
    app_.CreateForm(form);
    form->SetBounds(10, 10, 300, 300);
    auto* grid = form->Make<ui::StringGrid>("Grid");
    grid->SetParent(form);
    grid->SetColCount(3);
    grid->SetRowCount(2);
    form->Show();
    auto* table = WidgetOf<QTableWidget>(grid);
    ASSERT_NE(table, nullptr);
    const auto check = [&](const char* step) {
        Pump();
        ASSERT_EQ(table->rowCount(), grid->RowCount()) << step;
        ASSERT_EQ(table->columnCount(), grid->ColCount()) << step;
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c) {
                QTableWidgetItem* it = table->item(r, c);
                ASSERT_NE(it, nullptr) << step << " " << r << "," << c;
                EXPECT_EQ(it->text().toStdString(), grid->Cell(c, r)) << step << " " << r << "," << c;
                const bool fixed = r < grid->FixedRows() || c < grid->FixedCols();
                EXPECT_EQ(bool(it->flags() & Qt::ItemIsSelectable), !fixed) << step << " " << r << "," << c;
                EXPECT_EQ(it->background().style() != Qt::NoBrush, fixed) << step << " " << r << "," << c;
            }
    };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) grid->SetCell(c, r, std::to_string(r) + ":" + std::to_string(c));
    check("filled");
    grid->SetCell(2, 1, "new");
    grid->SetCell(1, 1, "");
    check("rewritten");
    grid->SetFixedRows(0);
    grid->SetFixedCols(2);
    grid->SetCell(0, 0, "again");  // the grid tells the table on its next change
    check("fixed changed");
    grid->SetColCount(2);
    grid->SetRowCount(3);
    grid->SetCell(1, 2, "last");
    check("reshaped");
}

// The selected row is highlighted whole, the one the program chose before
// the table was shown as well as one chosen later; a click on a cell makes
// its row the grid's selected row.
TEST_F(QtLists, GridHighlightsTheSelectedRowWhole) {
    ui::Form* form = nullptr;
    app_.CreateForm(form);
    form->SetBounds(10, 10, 300, 300);
    auto* grid = form->Make<ui::StringGrid>("Grid");
    grid->SetParent(form);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetColCount(3);
    grid->SetRowCount(6);
    grid->SetRow(4);
    form->Show();
    Pump();
    auto* table = WidgetOf<QTableWidget>(grid);
    ASSERT_NE(table, nullptr);
    const auto selectedRows = [&] {
        std::vector<int> rows;
        for (const QModelIndex& i : table->selectionModel()->selectedRows()) rows.push_back(i.row());
        return rows;
    };
    EXPECT_EQ(selectedRows(), std::vector<int>{4});
    EXPECT_EQ(table->currentRow(), 4);
    EXPECT_FALSE(table->selectionModel()->isSelected(table->model()->index(0, 0)));

    grid->SetRow(1);
    Pump();
    EXPECT_EQ(selectedRows(), std::vector<int>{1});

    emit table->cellClicked(5, 2);
    Pump();
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_EQ(selectedRows(), std::vector<int>{5});
}

// The Waveform Parameters window opens with the row under "Phase " selected,
// not the first cell.
TEST_F(QtLists, WaveformParametersOpenWithRow23Selected) {
    MeasurementsWindow* form = nullptr;
    app_.CreateForm(form);
    form->Show();
    Pump();
    auto* table = WidgetOf<QTableWidget>(form->parameterGrid);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->currentRow(), 23);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(23, QModelIndex()));
    EXPECT_FALSE(table->selectionModel()->isSelected(table->model()->index(0, 0)));
}

// The window as the program builds it, all parameters ticked: each box is
// on the row its values are written to, no caption is cut, the whole table
// shows, and the controls below it neither overlap nor leave the window.
TEST_F(QtLists, WaveformParametersShowEveryRowBesideItsBox) {
    MeasurementsWindow* form = nullptr;
    app_.CreateForm(form);
    form->Show();
    for (int row = 1; row <= 22; ++row)
        if (ui::CheckBox* b = form->RowBox(row)) b->SetChecked(true);
    Pump();

    auto* table = WidgetOf<QTableWidget>(form->parameterGrid);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
    QWidget* client = table->parentWidget();

    for (int row = 1; row <= 22; ++row) {
        ui::CheckBox* box = form->RowBox(row);
        if (!box) continue;
        auto* b = WidgetOf<QAbstractButton>(box);
        ASSERT_NE(b, nullptr);
        const QRect name = table->visualRect(table->model()->index(row, 0));
        const QRect cell(table->viewport()->mapTo(client, name.topLeft()), name.size());
        const QRect boxRect = b->geometry();
        EXPECT_TRUE(cell.contains(boxRect.center())) << box->Caption() << " at row " << row;
        EXPECT_LE(boxRect.bottom(), cell.bottom()) << box->Caption();
        EXPECT_GE(boxRect.top(), cell.top()) << box->Caption();
        EXPECT_LE(b->sizeHint().width(), boxRect.width()) << "cut caption " << box->Caption();
        // The values of the row are not under the box.
        const QRect value = table->visualRect(table->model()->index(row, 1));
        EXPECT_LE(boxRect.right(), table->viewport()->mapTo(client, value.topLeft()).x()) << box->Caption();
    }

    // The controls below the table: inside the window, apart from each
    // other and from the table, captions whole.
    std::vector<ui::Control*> below = {form->ch1CheckBox, form->ch2CheckBox, form->selectAllButton, form->unselectAllButton,
                                       form->closeButton, form->helpButton, form->showOnScreenCheckBox};
    const QRect tableRect = table->geometry();
    for (std::size_t i = 0; i < below.size(); ++i) {
        QWidget* w = ui::qt::PeerOf(below[i])->widget();
        const QRect r = w->geometry();
        EXPECT_TRUE(client->rect().contains(r)) << below[i]->Name();
        EXPECT_FALSE(r.intersects(tableRect)) << below[i]->Name();
        EXPECT_LE(w->sizeHint().width(), r.width()) << "cut caption " << below[i]->Name();
        for (std::size_t j = i + 1; j < below.size(); ++j)
            EXPECT_FALSE(r.intersects(ui::qt::PeerOf(below[j])->widget()->geometry()))
                << below[i]->Name() << " over " << below[j]->Name();
    }
    EXPECT_TRUE(client->rect().contains(tableRect));
}

}  // namespace
