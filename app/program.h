// The program block: application title, windows in their creation order.
#pragma once
#include <string>
#include <vector>

namespace ui {
class Application;
}

// Sets the title and creates all 39 windows, the main window first.
void CreateAllWindows(ui::Application& app, const std::vector<std::string>& args);
// Runs the program to its end; returns the exit code.
int RunProgram(ui::Application& app, const std::vector<std::string>& args);
