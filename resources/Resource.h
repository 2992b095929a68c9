#pragma once
// The module's resource ids: dialog templates (IDD_), the controls in them
// (IDC_), the bitmap (IDB_) and the icons (IDI_). The template files in
// dialogs/ hold the same numbers, each its own IDD_ and its controls' IDC_:
// a number changes in both places or in neither. The dialogs' tests address
// the controls by these names, so they fail when the two part.

// Some numbers serve several dialogs: a control that does the same thing in two
// of them has one name, a number that means different things has a name for
// each. OK and Cancel are IDOK and IDCANCEL (platform/WinTypes.h); labels
// without an id are IDC_STATIC (platform/DialogTemplate.h).

// Dialog templates, each in dialogs/<name>.json.
constexpr int IDD_GROUP = 31157;              // group.json, "Add Group"
constexpr int IDD_BUTTON_PROPERTIES = 31536;  // button-properties.json
constexpr int IDD_STYLE_PAGE = 31537;         // style-page.json, the "Style" tab
constexpr int IDD_SELECT_PAGE = 31734;        // select-page.json
constexpr int IDD_GENERAL_PAGE = 31812;       // general-page.json, the "General" tab
constexpr int IDD_LINK = 31814;               // link.json

// Shared by the General page's button list and Button Properties' item tree.
constexpr int IDC_EDIT_ITEM = 5028;  // "&Edit..."
constexpr int IDC_MOVE_UP = 5037;    // "Move &Up"
constexpr int IDC_MOVE_DOWN = 5038;  // "Move &Down"
// The icon list of Button Properties and of the link dialog.
constexpr int IDC_ICON_LIST = 5065;

// IDD_GROUP
constexpr int IDC_GROUP_NAME = 142;  // "&Name:"

// IDD_BUTTON_PROPERTIES
constexpr int IDC_BUTTON_TEXT = 5048;  // "Text:"
constexpr int IDC_ACTIVE = 5060;       // "Active"
constexpr int IDC_ITEM_TREE = 346;     // in "Items"
constexpr int IDC_ADD_GROUP = 751;     // "Add &Group..."
constexpr int IDC_ADD_LINK = 750;      // "&Add Link..."
constexpr int IDC_REMOVE_ITEM = 1347;  // "&Remove"
constexpr int IDC_MENU_LAYOUT = 5049;  // "Menu Layout:"

// IDD_STYLE_PAGE, "General" group
constexpr int IDC_FONT_NAME = 5043;    // "Font:"
constexpr int IDC_FONT_SIZE = 5042;    // "Size (pt):"
constexpr int IDC_FONT_STYLE = 276;    // "Style:"
constexpr int IDC_TEXT_ALIGN = 5044;   // "Text alignment:"
constexpr int IDC_FULL_WIDTH = 5046;   // "Full width:"
constexpr int IDC_ICON_OFFSET = 5080;  // "Icon offset:"
constexpr int IDC_ICON_OFFSET_SPIN = 5081;
constexpr int IDC_NO_WRAP = 5088;           // "No wrap"
constexpr int IDC_DROPDOWN_POSITION = 277;  // "Dropdown:"
constexpr int IDC_APPEARANCE = 148;         // "Appearance:"
constexpr int IDC_SPACING = 5082;           // "Spacing:"
constexpr int IDC_SPACING_SPIN = 5083;
// IDD_STYLE_PAGE, "Mobile Menu" group
constexpr int IDC_MOBILE_TITLE = 5069;     // "Title:"
constexpr int IDC_MOBILE_ICON_POS = 5045;  // "Icon position:"
constexpr int IDC_BREAKPOINT = 5063;       // "Breakpoint:"
constexpr int IDC_MAX_HEIGHT = 5067;       // "Max-height:"
constexpr int IDC_MAX_HEIGHT_SPIN = 5068;
// IDD_STYLE_PAGE, "Main Menu" group
constexpr int IDC_BACKGROUND_COLOR = 153;         // "Background:"
constexpr int IDC_BACKGROUND_HOVER_COLOR = 150;   // "Background hover:"
constexpr int IDC_BACKGROUND_ACTIVE_COLOR = 160;  // "Background active:"
constexpr int IDC_TEXT_COLOR = 149;               // "Text:"
constexpr int IDC_TEXT_HOVER_COLOR = 151;         // "Text hover:"
constexpr int IDC_TEXT_ACTIVE_COLOR = 162;        // "Text active:"
constexpr int IDC_BORDER_COLOR = 154;             // "Border:"
constexpr int IDC_BORDER_HOVER_COLOR = 159;       // "Border hover:"
constexpr int IDC_BORDER_ACTIVE_COLOR = 163;      // "Border active:"
constexpr int IDC_PADDING_LEFT = 5058;            // "Padding left:"
constexpr int IDC_PADDING_LEFT_SPIN = 5059;
constexpr int IDC_PADDING_RIGHT = 5062;  // "Padding right:"
constexpr int IDC_PADDING_RIGHT_SPIN = 5064;
constexpr int IDC_ARROW_OFFSET = 5070;  // "Arrow offset:"
constexpr int IDC_ARROW_OFFSET_SPIN = 5071;
constexpr int IDC_PADDING_TOP = 5060;  // "Padding top:"
constexpr int IDC_PADDING_TOP_SPIN = 5061;
constexpr int IDC_PADDING_BOTTOM = 5065;  // "Padding bottom:"
constexpr int IDC_PADDING_BOTTOM_SPIN = 5066;
constexpr int IDC_BORDER_RADIUS = 5084;  // "Border radius:"
constexpr int IDC_BORDER_RADIUS_SPIN = 5085;
// IDD_STYLE_PAGE, "Drop Down Menu" group
constexpr int IDC_DROPDOWN_BACKGROUND_COLOR = 155;        // "Background:"
constexpr int IDC_DROPDOWN_TEXT_COLOR = 152;              // "Text:"
constexpr int IDC_DROPDOWN_BORDER_COLOR = 156;            // "Border:"
constexpr int IDC_DROPDOWN_BACKGROUND_HOVER_COLOR = 158;  // "Background hover:"
constexpr int IDC_DROPDOWN_TEXT_HOVER_COLOR = 157;        // "Text hover:"
constexpr int IDC_DROPDOWN_SHADOW_COLOR = 161;            // "Drop shadow:"
constexpr int IDC_HEADER_COLOR = 164;                     // "Header:"
constexpr int IDC_HEADER_SIZE = 5047;                     // "Header size (pt):"
constexpr int IDC_DROPDOWN_MARGIN = 5089;                 // "Margin:"
constexpr int IDC_DROPDOWN_MARGIN_SPIN = 5090;
constexpr int IDC_DROPDOWN_PADDING_LEFT = 5072;  // "Padding left:"
constexpr int IDC_DROPDOWN_PADDING_LEFT_SPIN = 5073;
constexpr int IDC_DROPDOWN_PADDING_RIGHT = 5074;  // "Padding right:"
constexpr int IDC_DROPDOWN_PADDING_RIGHT_SPIN = 5075;
constexpr int IDC_DROPDOWN_PADDING_TOP = 5076;  // "Padding top:"
constexpr int IDC_DROPDOWN_PADDING_TOP_SPIN = 5077;
constexpr int IDC_DROPDOWN_PADDING_BOTTOM = 5078;  // "Padding bottom:"
constexpr int IDC_DROPDOWN_PADDING_BOTTOM_SPIN = 5079;
constexpr int IDC_DROPDOWN_BORDER_RADIUS = 5086;  // "Border radius:"
constexpr int IDC_DROPDOWN_BORDER_RADIUS_SPIN = 5087;

// IDD_SELECT_PAGE
constexpr int IDC_PAGE_TREE = 1006;

// IDD_GENERAL_PAGE
constexpr int IDC_BUTTON_LIST = 5026;    // in "Buttons"
constexpr int IDC_ADD_BUTTON = 5027;     // "&Add..."
constexpr int IDC_REMOVE_BUTTON = 5029;  // "&Remove"

// IDD_LINK
constexpr int IDC_LINK_TEXT = 142;           // "Te&xt:"
constexpr int IDC_LINK_TO = 148;             // "&Link To:"
constexpr int IDC_URL_LABEL = 5051;          // "&URL:", or what the kind of link asks for
constexpr int IDC_URL = 5040;                // the URL history list
constexpr int IDC_PAGE = 434;                // the page's name, read-only
constexpr int IDC_SELECT = 192;              // "&Select..."
constexpr int IDC_FILE = 127;                // the file's path
constexpr int IDC_BROWSE = 128;              // "&Browse..."
constexpr int IDC_SMART_LINK = 692;          // the kinds of smart link
constexpr int IDC_TARGET_LABEL = 427;        // "&Target:"
constexpr int IDC_TARGET_KIND = 689;         // where the link opens
constexpr int IDC_TARGET_VALUE_LABEL = 688;  // "&Value:"
constexpr int IDC_TARGET = 5018;             // the target's value
constexpr int IDC_BOOKMARK = 265;            // "Book&mark:"

// The toolbar's 16 x 16 picture of the object.
constexpr int IDB_TOOLBAR = 31538;

// Tree and dialog icons, drawn by icons/DrawIcons.cpp.
constexpr int IDI_FOLDER = 131;  // a folder of pages, or a group of links
constexpr int IDI_LINK = 236;
constexpr int IDI_PAGE = 31735;
constexpr int IDI_SITE = 31736;
