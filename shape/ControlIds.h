// Numeric IDs of the studio's windows, controls, menu commands and resources.
// Every control keeps its number, so code and tests address it by ID
// (CShapeDlg::Control and friends). The same number may serve different
// controls in different windows.
#pragma once

enum EStandardId : int {
    IDC_NONE = 0,
    IDOK = 1,
    IDCANCEL = 2,
};

// Main window, template 102.
enum EShapeDlgId : int {
    IDC_APPLY = 3,
    IDC_OPEN = 1009,
    IDC_SAVE = 1010,
    IDC_PICKER_TOGGLE = 1011,
    IDC_SHOW_SRC = 1012,
    IDC_SHOW_DST = 1013,
    IDC_SHOW_BOTH = 1014,
    IDC_HORIZONTAL = 1015,
    IDC_VERTICAL = 1016,
    IDC_ANGLE = 1017,
    IDC_FULL_SIZE = 1018,
    IDC_ANGLE_VALUE = 1019,
    IDC_RED = 1020,
    IDC_RED_LETTER = 1021,
    IDC_RED_VALUE = 1022,
    IDC_GREEN = 1023,
    IDC_GREEN_LETTER = 1024,
    IDC_GREEN_VALUE = 1025,
    IDC_BLUE = 1026,
    IDC_BLUE_LETTER = 1027,
    IDC_BLUE_VALUE = 1028,
    IDC_WAIT_TEXT = 1029,
    IDC_FEATHER = 1030,
    IDC_DEV_SHAPE = 1031,
    IDC_DEV_POLYLINE = 1032,
    IDC_DEV_PICTURE = 1033,
    IDC_DEV_OPEN_WPOLY = 1034,
    IDC_DEV_WPOLY_TO_WSHP = 1035,
    IDC_LOADING_TEXT = 1036,
    IDC_DOWNLOAD = 1037,
    IDC_PICTURE_FRAME = 1038,
    IDC_SETTINGS_GROUP = 1039,
    IDC_DISPLAY_LABEL = 1040,
    IDC_DETAIL_LABEL = 1041,
    IDC_ANGLE_LABEL = 1042,
    IDC_COLOUR_LABEL = 1043,
    IDC_SWATCH_FRAME = 1044,
    IDC_PREVIEW_LABEL = 1045,
    IDC_DEV_WSHP_PROGRESS = 1046,
    IDC_DEV_SRC = 1047,
    IDC_DEV_DST = 1051,
    IDC_DEV_START = 1053,
    IDC_VIDEO = 1055,
    // Not in the template: the progress of an Apply running off the window's thread.
    IDC_APPLY_PROGRESS = 1060,
};

// Shape picker, template 132.
enum EShpSelectDlgId : int {
    IDC_SHAPE_LIST = 1020,
};

// About box, template 131. The contact fields of the template are gone: the
// box names the user's library folder instead, and 1007 opens it.
enum EAboutDlgId : int {
    IDC_ABOUT_OPEN_LIBRARY = 1007,
    IDC_ABOUT_VERSION = 1008,
    IDC_ABOUT_LICENCE = 1009,
    IDC_ABOUT_LIBRARY = 1010,
};

// BMP options, template 143.
enum EBmpOptionDlgId : int {
    IDC_BMP_24 = 1037,
    IDC_BMP_32X = 1038,
    IDC_BMP_32A = 1039,
};

// Video dialog, template 147.
enum EVideoDlgId : int {
    IDC_VIDEO_OPEN = 3,
    IDC_VIDEO_MAKE = 4,
    IDC_VIDEO_SPLIT = 5,
    IDC_VIDEO_EFFECT = 6,
    IDC_VIDEO_MERGE_TRANSCODE = 7,
    IDC_VIDEO_OPEN_MANY = 8,
    IDC_VIDEO_MERGE = 9,
    IDC_VIDEO_ENCODE = 10,
    IDC_VIDEO_PATH = 1050,
    IDC_VIDEO_LIST = 1052,
};

// New shape from picture (no template: laid out by Qt).
enum ENewShapeDlgId : int {
    IDC_NEWSHAPE_OPEN = 1101,
    IDC_NEWSHAPE_FILE = 1102,
    IDC_NEWSHAPE_TEXT = 1103,
    IDC_NEWSHAPE_FONT = 1104,
    IDC_NEWSHAPE_STYLE = 1105,
    IDC_NEWSHAPE_SHOW_TEXT = 1106,
    IDC_NEWSHAPE_VIEW = 1107,
    IDC_NEWSHAPE_NOTES = 1108,
    IDC_NEWSHAPE_NAME = 1109,
    IDC_NEWSHAPE_PROGRESS = 1110,
    IDC_NEWSHAPE_STAGE = 1111,
};

// Menu 130.
enum EMenuCommand : int {
    ID_FILE_OPEN = 32771,
    ID_FILE_SAVE = 32772,
    ID_FILE_EXIT = 32773,
    ID_HELP_ABOUT = 32774,
    // Not in the template: a drawing, outline or shape into the user's library.
    ID_FILE_IMPORT_SHAPE = 32775,
    // Not in the template: a shape made from a picture, an SVG file or a text.
    ID_FILE_NEW_SHAPE = 32780,
};

// Templates and resources.
enum EResourceId : int {
    IDD_SHAPE_DIALOG = 102,
    IDR_MAINFRAME = 128,
    IDR_MENU = 130,
    IDD_ABOUTBOX = 131,
    IDD_SHAPE_SELECT = 132,
    IDB_DOWN = 135,
    IDB_OPEN = 136,
    IDB_SAVE = 137,
    IDB_DOCS = 142,
    IDD_BMP_OPTION = 143,
    IDR_BUILTIN_PICTURE = 146,
    IDD_VIDEO = 147,
    IDB_VIDEO = 149,
};
