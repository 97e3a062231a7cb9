// Numeric IDs of Tracewright's windows, controls, commands and resources.
// Every control keeps its number, so code and tests address it by ID
// (CTracewrightDlg::Control, CAboutDlg::Control). Labels have no ID.
#pragma once

enum EStandardId : int {
    IDOK = 1,
    IDCANCEL = 2,
};

// Main window, template 102.
enum ETracewrightDlgId : int {
    IDC_CHOOSE_DIR = 1014,
    IDC_RESOURCE_DIR = 1015,
    IDC_GENERATE = 1016,
    IDC_ALSO_WSHP = 1017,  // added on Linux: compile each outline into a .wshp too
    // Added on Linux: a run's progress and what it wrote.
    IDC_PROGRESS = 1018,
    IDC_CURRENT_FILE = 1019,
    IDC_CANCEL_RUN = 1020,
    IDC_RESULTS = 1021,
    IDC_ADD_TO_LIBRARY = 1022,
    IDC_OPEN_STUDIO = 1023,
};

// About box, template 100.
enum EAboutDlgId : int {
    IDC_ABOUT_ICON = 1100,  // the template's icon has no ID of its own; tests find it by this one
};

// The About command of the window's menu (the system menu on Windows).
enum ECommandId : int {
    IDM_ABOUTBOX = 16,
};

enum EResourceId : int {
    IDD_ABOUTBOX = 100,
    IDS_ABOUTBOX = 101,
    IDD_TRACEWRIGHT_DIALOG = 102,
    IDR_MAINFRAME = 128,
};
