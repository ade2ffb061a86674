#include "platform/ui/qt/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qt/qt_common.h"
#include "platform/ui/qt/qt_frames.h"

namespace ui::qt {

namespace {

// Keeps the program's timers running while a dialog's own event loop runs
// (acquisition goes on behind a message box).
class TimerPump {
public:
    TimerPump() {
        if (!Application::Instance()) return;
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Tick(); });
        Schedule();
    }

private:
    void Tick() {
        if (busy_ || !Application::Instance()) return;
        busy_ = true;
        App().RunDueTimers();
        busy_ = false;
        Schedule();
    }
    void Schedule() {
        // Look again at least every quarter second: a hot key or a timer's
        // handler may have armed another timer meanwhile.
        constexpr std::int64_t kMaxWait = 250;
        const std::int64_t due = App().NextTimerDue();
        const std::int64_t wait =
            due < 0 ? kMaxWait : std::clamp<std::int64_t>(due - App().NowMs(), 0, kMaxWait);
        timer_.start(int(wait));
    }

    QTimer timer_;
    bool busy_ = false;
};

}  // namespace

int ExecDialog(QDialog& d) {
    TimerPump pump;
    return d.exec();
}

// ---- message boxes -------------------------------------------------------------

// The window a message box belongs to: the active one, or while none is
// active (a file dialog just closed) a visible always-on-top window, so the
// box is never hidden behind it.
QWidget* MessageOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) return w;
    return nullptr;
}

// While a window that stays on top shows, a dialog stays on top as well:
// its owner may be an ordinary window, which the window manager keeps below
// that window, and so the dialog with it.
namespace {
void KeepAboveStayOnTopWindows(QWidget& dlg) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &dlg && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) {
            dlg.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        }
}
}  // namespace

int RunMessageBox(const MessageRequest& req) {
    QMessageBox box(MessageOwner());
    KeepAboveStayOnTopWindows(box);
    box.setWindowTitle(ToQ(req.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageText(req.text));
    switch (req.type) {
        case MsgDlgType::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgDlgType::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgDlgType::Information: box.setIcon(QMessageBox::Information); break;
        case MsgDlgType::Confirmation: box.setIcon(QMessageBox::Question); break;
        case MsgDlgType::Custom: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Map {
        MsgDlgButton mb;
        QMessageBox::StandardButton qb;
        int result;
    };
    static constexpr Map kButtons[] = {
        {mbYes, QMessageBox::Yes, mrYes},       {mbNo, QMessageBox::No, mrNo},
        {mbOK, QMessageBox::Ok, mrOk},          {mbCancel, QMessageBox::Cancel, mrCancel},
        {mbAbort, QMessageBox::Abort, mrAbort}, {mbRetry, QMessageBox::Retry, mrRetry},
        {mbIgnore, QMessageBox::Ignore, mrIgnore},
    };
    QMessageBox::StandardButtons buttons;
    for (const auto& m : kButtons)
        if (req.buttons & m.mb) buttons |= m.qb;
    if (!buttons) buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    // A position of its own (the frame's corner) keeps Qt from centring the box.
    if (req.positioned) PlaceFrame(&box, QPoint(req.x, req.y));
    ExecDialog(box);
    // Ended because the program was asked to end: no one chose.
    if (App().TerminationRequested()) return QuietMessageAnswer(req.buttons);
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const auto& m : kButtons)
        if (m.qb == pressed) return m.result;
    return mrCancel;
}

// ---- file dialogs -----------------------------------------------------------------

QStringList NameFilters(const std::string& filter) {
    QStringList out;
    if (filter.empty()) return out;
    const QStringList parts = ToQ(filter).split(QChar('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        QString pats = i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*");
        QStringList list;
        for (QString p : pats.split(QChar(';'), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            // "*.*" meant every file; here it would miss names without a dot.
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
            if (!p.isEmpty()) list << p;
        }
        if (list.isEmpty()) list << QStringLiteral("*");
        // Qt takes the patterns from the parentheses at the end: drop any
        // the description brings and put the real ones there.
        if (desc.endsWith(QChar(')'))) {
            const qsizetype open = desc.lastIndexOf(QChar('('));
            if (open >= 0) desc = desc.left(open).trimmed();
        }
        if (desc.isEmpty()) desc = list.join(QChar(' '));
        out << desc + QStringLiteral(" (") + list.join(QChar(' ')) + QChar(')');
    }
    return out;
}

namespace {

// A name with wildcards ("*.set", the name a dialog may start with) is a
// pattern, not a file: the dialog stays open for a real name.
bool IsNamePattern(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(QChar('/')) + 1);
    return name.contains(QChar('*')) || name.contains(QChar('?'));
}

class NamedFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && IsNamePattern(files.first())) return;
        QFileDialog::accept();
    }
};

}  // namespace

bool RunFileDialog(FileDialogRequest& req) {
    NamedFileDialog dlg(QApplication::activeWindow(), ToQ(req.title));
    KeepAboveStayOnTopWindows(dlg);
    const bool save = req.kind == FileDialogKind::Save;
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks itself before it overwrites, where it wants to.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = NameFilters(req.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        const qsizetype i = std::clamp<qsizetype>(req.filterIndex - 1, 0, filters.size() - 1);
        dlg.selectNameFilter(filters[i]);
    }
    if (!req.initialDir.empty()) dlg.setDirectory(ToQ(req.initialDir));
    if (!req.fileName.empty()) dlg.selectFile(ToQ(req.fileName));
    std::string ext = req.defaultExt;
    while (!ext.empty() && ext.front() == '.') ext.erase(ext.begin());
    if (!ext.empty()) dlg.setDefaultSuffix(ToQ(ext));
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    const QStringList files = dlg.selectedFiles();
    if (files.isEmpty() || IsNamePattern(files.first())) return false;
    req.fileName = FromQ(files.first());
    if (const qsizetype i = filters.indexOf(dlg.selectedNameFilter()); i >= 0)
        req.filterIndex = int(i) + 1;
    return true;
}

// ---- colour dialog ------------------------------------------------------------------

bool RunColorDialog(Color& color) {
    QColorDialog dlg(ToQColor(color), QApplication::activeWindow());
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    color = FromQColor(dlg.selectedColor());
    return true;
}

}  // namespace ui::qt
