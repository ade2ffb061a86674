// Options "Skins...": eight items, one checked; the choice is kept in
// ScopeOptions.SelectedSkin (Orvex.ini [Menu] Skin) and applied to every window.
#include <array>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "platform/ui/application.h"
#include "scope/panel/panel_startup.h"

namespace {

constexpr int kNoSkin = 8;

void Choose(MainWindow& f, int skin) {
    const std::array<ui::MenuItem*, 8> items{f.darkGraySkinMenuItem, f.darkBrownSkinMenuItem, f.deepBlueSkinMenuItem, f.lightGraySkinMenuItem,
                                             f.grayWhiteSkinMenuItem, f.grayBlueSkinMenuItem, f.neutralSkinMenuItem, f.noSkinMenuItem};
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->SetChecked(int(i) + 1 == skin);
    ScopeOptions.SelectedSkin = skin;
    // Items 1..7 are the program's own skins; "No Skin" is the native look.
    ui::App().GetBackend().SetSkin(skin == kNoSkin ? 0 : skin);
}

}  // namespace

void MainWindow::OnDarkGraySkinClick(ui::Object*) { Choose(*this, 1); }
void MainWindow::OnDarkBrownSkinClick(ui::Object*) { Choose(*this, 2); }
void MainWindow::OnDeepBlueSkinClick(ui::Object*) { Choose(*this, 3); }
void MainWindow::OnLightGraySkinClick(ui::Object*) { Choose(*this, 4); }
void MainWindow::OnGrayWhiteSkinClick(ui::Object*) { Choose(*this, 5); }
void MainWindow::OnGrayBlueSkinClick(ui::Object*) { Choose(*this, 6); }
void MainWindow::OnNeutralSkinClick(ui::Object*) { Choose(*this, 7); }
void MainWindow::OnNoSkinClick(ui::Object*) { Choose(*this, kNoSkin); }

// The start-up runs the item of the kept skin; a number without an item
// changes nothing.
void ApplySkin(int skin) {
    if (!mainWindow) return;
    using Handler = void (MainWindow::*)(ui::Object*);
    static constexpr std::array<Handler, 8> kItems{&MainWindow::OnDarkGraySkinClick, &MainWindow::OnDarkBrownSkinClick, &MainWindow::OnDeepBlueSkinClick,
                                                   &MainWindow::OnLightGraySkinClick, &MainWindow::OnGrayWhiteSkinClick, &MainWindow::OnGrayBlueSkinClick,
                                                   &MainWindow::OnNeutralSkinClick, &MainWindow::OnNoSkinClick};
    if (skin < 1 || skin > int(kItems.size())) return;
    (mainWindow->*kItems[std::size_t(skin - 1)])(mainWindow);
}
