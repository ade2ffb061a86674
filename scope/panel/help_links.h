// Help documents, the maker's web pages and the family launcher. Nothing
// is looked up in the current folder: programs are started by the absolute
// paths set in the instrument settings ini, or through the desktop's opener
// (xdg-open, found in the absolute folders of PATH).
//
// Orvex.ini keys: [Programs] HelpViewer (absolute path; absent: the
// desktop's opener), [Programs] Launcher (absolute path), [Links]
// UpdatesPage, [Links] SupportForum and [Links] MakerSite (http or https
// addresses).
#pragma once
#include <string>

// Opens the web address of Orvex.ini's [Links] `key` with the desktop's
// opener; a missing or non-web address is reported, naming `what`.
void OpenWebPage(const char* key, const std::string& what);
// Opens `document` of the program folder's "Info" folder in the help
// viewer, which runs in that folder. A map id above 0 selects a topic and
// goes only to a configured viewer. A missing document or viewer is
// reported in a message box that names it. True when the viewer was started.
bool OpenHelpFile(const std::string& document, int mapId = 0);
