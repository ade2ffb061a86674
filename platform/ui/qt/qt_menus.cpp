#include "platform/ui/qt/qt_menus.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

#include "platform/ui/qt/qt_common.h"

namespace ui::qt {

namespace {

class MenuItemPeer : public Peer {
public:
    MenuItemPeer(MenuItem& item, QAction* action, QMenu* submenu, std::function<void()> onChildren)
        : item_(item), action_(action), menu_(submenu), onChildren_(std::move(onChildren)) {
        Apply();
    }
    ~MenuItemPeer() override {
        // The menu bar or popup that holds the action owns it. Once the item
        // is gone (or the menu is being rebuilt), its action only must not
        // reach the item any more; this may run inside the action's own
        // signal, so it is not deleted here.
        if (menu_) menu_->disconnect();
        if (action_) {
            action_->disconnect();
            action_->setVisible(false);
        }
    }

    void Update(Change what) override {
        if (what == Change::Children) {
            if (onChildren_) onChildren_();
            return;
        }
        Apply();
    }

    // Qt toggles a checkable action by itself; the model decides.
    void Resync() { Apply(); }

private:
    void Apply() {
        if (!action_) return;
        QSignalBlocker block(action_);
        if (item_.IsSeparator()) {
            action_->setSeparator(true);
        } else {
            action_->setSeparator(false);
            action_->setText(ToQ(item_.Caption()));
            const bool checkable = item_.Checked() || item_.AutoCheck() || item_.RadioItem();
            action_->setCheckable(checkable);
            if (checkable) action_->setChecked(item_.Checked());
            if (!menu_) action_->setShortcut(ShortCutToSequence(item_.ShortCut()));
        }
        action_->setEnabled(item_.Enabled());
        action_->setVisible(item_.Visible());
    }

    MenuItem& item_;
    QPointer<QAction> action_;
    QPointer<QMenu> menu_;
    std::function<void()> onChildren_;
};

// An item the user picked: the model runs it, then the action shows the
// model's check state again.
void Pick(MenuItem* item) {
    item->Click();
    if (auto* p = dynamic_cast<MenuItemPeer*>(item->GetPeer())) p->Resync();
}

}  // namespace

void BuildMenuItems(QWidget* into, MenuItem* parent, const std::function<void()>& onChildren) {
    for (MenuItem* item : parent->Items()) {
        if (item->IsSeparator()) {
            auto* a = new QAction(into);
            a->setSeparator(true);
            into->addAction(a);
            item->SetPeer(std::make_unique<MenuItemPeer>(*item, a, nullptr, onChildren));
        } else if (item->Count() > 0) {
            auto* m = new QMenu(ToQ(item->Caption()), into);
            // The class library runs a parent item's OnClick as its submenu
            // opens (handlers update check marks there).
            QObject::connect(m, &QMenu::aboutToShow, m, [item] { item->Click(); });
            BuildMenuItems(m, item, onChildren);
            into->addAction(m->menuAction());
            item->SetPeer(std::make_unique<MenuItemPeer>(*item, m->menuAction(), m, onChildren));
        } else {
            auto* a = new QAction(into);
            a->setShortcutContext(Qt::WindowShortcut);
            QObject::connect(a, &QAction::triggered, a, [item] { Pick(item); });
            into->addAction(a);
            item->SetPeer(std::make_unique<MenuItemPeer>(*item, a, nullptr, onChildren));
        }
    }
    // The parent (the menu's root or a submenu item) reports additions.
    if (!parent->GetPeer()) {
        struct ChildrenPeer : Peer {
            std::function<void()> fn;
            void Update(Change what) override {
                if (what == Change::Children && fn) fn();
            }
        };
        auto p = std::make_unique<ChildrenPeer>();
        p->fn = onChildren;
        parent->SetPeer(std::move(p));
    }
}

void ReleaseMenuItems(MenuItem* parent) {
    // Children first: a submenu's peer deletes the QMenu holding their actions.
    for (MenuItem* item : parent->Items()) ReleaseMenuItems(item);
    parent->ReleasePeer();
}

// ---- popup menus --------------------------------------------------------------

namespace {

class PopupMenuPeer : public Peer {
public:
    explicit PopupMenuPeer(PopupMenu& m) : menu_(m) {}
    ~PopupMenuPeer() override {
        // The items may already be gone (their owner destroys them first);
        // their peers only point at actions, which go with the menus.
        delete shown_.data();
        delete retired_.data();
    }

    void Update(Change what) override {
        if (what != Change::Visible) return;
        // PopupMenu::Popup reports itself as shown: build the menu anew from
        // the items as they are now and open it at the asked position. The
        // previous menu lives on one more round, in case the item that
        // asked for this popup belongs to it.
        ReleaseMenuItems(menu_.Root());
        delete retired_.data();
        retired_ = shown_;
        auto* m = new QMenu();
        BuildMenuItems(m, menu_.Root(), {});
        shown_ = m;
        const Point p = menu_.LastPopupPos();
        m->popup(QPoint(p.x, p.y));
    }

private:
    PopupMenu& menu_;
    QPointer<QMenu> shown_;
    QPointer<QMenu> retired_;
};

}  // namespace

std::unique_ptr<Peer> CreatePopupMenuPeer(PopupMenu& m) { return std::make_unique<PopupMenuPeer>(m); }

}  // namespace ui::qt
