#pragma once
// Gadgets: the controls of the numbered windows. Gadget numbers are unique
// across all windows. A gadget is created in the open container, or in the
// client area of the window being built; creating under a number in use
// replaces that gadget. Creating operations return the gadget's widget
// (its native handle), nullptr on failure.
//
// Every text is shown as plain text. Only column lists report changes the
// program makes itself; every other gadget reports what the user does.
#include "Toolkit/Fonts.h"
#include "Toolkit/Objects.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

// Kinds, as GetGadgetKind gives them.
constexpr int GadgetKindEditField = 2;
constexpr int GadgetKindLabel = 3;
constexpr int GadgetKindCheckBox = 4;
constexpr int GadgetKindOptionButton = 5;
constexpr int GadgetKindComboBox = 8;
constexpr int GadgetKindImageBox = 9;
constexpr int GadgetKindContainer = 11;
constexpr int GadgetKindColumnList = 12;
constexpr int GadgetKindWebView = 18;
constexpr int GadgetKindImageButton = 19;
constexpr int GadgetKindRichEditor = 22;
constexpr int GadgetKindSpinBox = 26;

// Edit field flags.
constexpr int EditFieldNoBorder = 0x20000;
constexpr int EditFieldReadOnly = 0x800;
constexpr int EditFieldNumeric = 0x2000;
// Label flags. A one-line label shows as much of its text as fits, ending
// in "…" when cut; its tooltip then holds the whole text, and
// GetGadgetText gives the whole text.
constexpr int LabelCentred = 1;
constexpr int LabelOneLine = 2;
// Check box flag.
constexpr int CheckBoxFlat = 0x8000;
// Container flag.
constexpr int ContainerThinBorder = 1;
// Column list flags.
constexpr int ColumnListCheckBoxes = 1;
constexpr int ColumnListMultiSelect = 4;
constexpr int ColumnListAlwaysShowSelection = 8;
constexpr int ColumnListNoHeaders = 0x4000;
constexpr int ColumnListGridLines = 0x10000;
constexpr int ColumnListHeaderDragDrop = 0x10000000;
constexpr int ColumnListFullRowSelect = 0x40000000;
// Rich editor flags.
constexpr int RichEditorWordWrap = 0x10000000;
constexpr int RichEditorReadOnly = 0x800;

// Column list row state bits.
constexpr int ItemStateSelected = 1;
constexpr int ItemStateChecked = 2;
constexpr int ItemStateInbetween = 4;

// Colour kinds of SetGadgetColour and the item colour operations.
constexpr int ColourKindText = 1;
constexpr int ColourKindBackground = 2;
constexpr int ColourKindGridLines = 3;

QWidget *CreateEditField(int gadget, int x, int y, int width, int height, const QString &text, int flags = 0);
QWidget *CreateLabel(int gadget, int x, int y, int width, int height, const QString &text);
QWidget *CreateLabelWithFlags(int gadget, int x, int y, int width, int height, const QString &text, int flags);
QWidget *CreateCheckBox(int gadget, int x, int y, int width, int height, const QString &text, int flags = 0);
// Consecutive option buttons form one group.
QWidget *CreateOptionButton(int gadget, int x, int y, int width, int height, const QString &text);
QWidget *CreateComboBox(int gadget, int x, int y, int width, int height);
QWidget *CreateImageBox(int gadget, int x, int y, int width, int height, ObjectNumber pictureHandle);
QWidget *CreateImageButton(int gadget, int x, int y, int width, int height, ObjectNumber pictureHandle);
// Opens the container as the place for the following gadgets.
QWidget *CreateContainer(int gadget, int x, int y, int width, int height, int flags = 0);
// Returns to the enclosing container or the window.
void CloseContainer();
QWidget *CreateColumnList(int gadget, int x, int y, int width, int height, const QString &firstTitle,
                          int firstWidth, int flags = 0);
// Appended after the last column (the position is the next column). A
// column of width 0 is hidden but holds its cells.
void AddListColumn(int gadget, int position, const QString &title, int width);
QWidget *CreateRichEditor(int gadget, int x, int y, int width, int height, int flags = 0);
// The number is held within minimum..maximum; the text is always the number.
QWidget *CreateSpinBox(int gadget, int x, int y, int width, int height, int minimum, int maximum);
// A rich-text browser standing in for a web browser; the address is a local file.
QWidget *CreateWebView(int gadget, int x, int y, int width, int height, const QString &address);
// An HTML page with the pixel widths of its img, table and td styles (and
// the heights of its images) copied into attributes, which Qt's rich text
// reads; a width or height given as an attribute stays.
QString HtmlWithSizeAttributes(const QString &html);

void SetGadgetText(int gadget, const QString &text);
QString GetGadgetText(int gadget);
void SetGadgetState(int gadget, std::int64_t value);
std::int64_t GetGadgetState(int gadget);

// Column list: a row from line-feed-separated cells; combo box: an entry;
// rich editor: a line of its own. Position -1 is the end.
void AddGadgetItem(int gadget, int position, const QString &text);
void AddGadgetImageItem(int gadget, int position, const QString &text, ObjectNumber pictureHandle);
QString GetGadgetItemText(int gadget, int row, int column = 0);
void SetGadgetItemText(int gadget, int row, const QString &text, int column = 0);
// Rows, entries, or a rich editor's lines (0 when empty).
int CountGadgetItems(int gadget);
void ClearGadgetItems(int gadget);
void RemoveGadgetItem(int gadget, int row);
// Bits: 1 selected, 2 checked, 4 third state; row -1 sets every row.
int GetGadgetItemState(int gadget, int row);
void SetGadgetItemState(int gadget, int row, int state);
std::int64_t GetGadgetItemValue(int gadget, int row);
void SetGadgetItemValue(int gadget, int row, std::int64_t value);
void SetGadgetItemImage(int gadget, int row, ObjectNumber pictureHandle);
// Every cell of the row.
void SetGadgetItemColour(int gadget, int row, int kind, int colour);
// One cell; row -1 every row, column -1 every column.
void SetGadgetCellColour(int gadget, int row, int kind, int colour, int column);
// Kind 1 text, 2 background, 3 grid lines of a column list; colour -1 the default.
void SetGadgetColour(int gadget, int kind, int colour);

// Gadget -1: the font of the gadgets created afterwards. Handle 0: the default font.
void SetGadgetFont(int gadget, FontHandle font);
FontHandle GetGadgetFont(int gadget);
// Makes the gadget's font a little smaller (down to 75% of its size) until
// its text fits: a label's text without trailing blanks, a
// combo box's widest entry beside its arrow; a combo's drop-down list is
// made wide enough for every entry. Text that does not fit even narrowed
// is left as it is (a label that only shows its start on purpose).
void FitGadgetText(int gadget);

void FocusGadget(int gadget);
bool GadgetExists(int gadget);
int GetGadgetKind(int gadget); // 0 when there is no such gadget
// Stands for the widget a gadget number names now: a gadget created again
// under the same number has another identity. nullptr when there is no such
// gadget. Only for comparing.
const void *GetGadgetIdentity(int gadget);
void MoveGadget(int gadget, int x, int y, int width, int height);
void SetGadgetHidden(int gadget, int flag);
// A run of changes painted once: PauseGadgetRepaint stops the gadget's
// painting and is true when it did (false when painting was stopped already
// or there is no such gadget); ResumeGadgetRepaint paints it again.
bool PauseGadgetRepaint(int gadget);
void ResumeGadgetRepaint(int gadget);
// Paints the gadget again, for a change its rows do not report by themselves.
void RepaintGadget(int gadget);

// Balloon tooltip, wrapped at 290 pixels; "" removes it.
void SetGadgetToolTip(int gadget, const QString &text);
void ClearGadgetToolTip(int gadget);
// The tooltip text as shown: escaped, wrapped into lines of at most
// maxWidth pixels in the tooltip font.
QString ToolTipHtml(const QString &text, int maxWidth = 290);

// Replacements for native control services.
// Asked, whenever a column-list cell is painted, for the number of the
// font to draw it in; -1 keeps the list's font.
using CellFontProvider = std::function<int(int gadget, int row, int column)>;
void SetCellFontProvider(CellFontProvider provider);
// Background of a check box or option button, painted over its panel.
void SetGadgetPanelColour(int gadget, int colour);
// Takes the sunken frame off a column list or rich editor.
void RemoveGadgetBorder(int gadget);
// Scrolls a column list so that the row is wholly visible.
void EnsureListRowVisible(int gadget, int row);
// Column-list cells edited in place: a double click on a cell opens an
// edit box over it, caret at the end of its text and nothing selected;
// Return, Tab or leaving the box writes the typed text into the cell (no
// other cell opens), Escape keeps the old text. Column 0 never edits and
// keeps its width. MakeListCellsEditable is 1 when the list was made
// editable now; 0 when the gadget is no column list or is editable already.
int MakeListCellsEditable(int gadget);
// Opens the edit of one cell, as a double click would; false for column 0,
// a cell outside the list or a list not editable.
bool EditListCell(int gadget, int row, int column);
// Ends an edit still open in the list, keeping what was typed.
void CommitListCellEdit(int gadget);
// Rich editors showing documents. The document replaces the whole content
// (rich text) and takes every mark off.
void SetRichEditorDocument(int gadget, const QString &html);
// Finds the text from the selection on (forward: from the selection's end
// towards the end; otherwise back from its start), ignoring case, also
// inside longer words, and selects it; false when not found (the selection
// stays) or the text is empty.
bool FindRichEditorText(int gadget, const QString &text, bool forward);
// Marks the selection with a background colour lying over the document,
// not in it: the document stays as written and prints without it. False
// when nothing is selected.
bool MarkRichEditorSelection(int gadget, int colour);
// Takes every mark off and puts the caret at the start.
void ClearRichEditorMarks(int gadget);
// Whether a web view or rich editor holds a document that is not empty.
bool GadgetHasDocument(int gadget);
// Selection of an edit field, from 0; the caret is at end. Setting start -1
// removes the selection, end -1 means the end of the text.
void GetEditSelection(int gadget, int *start, int *end);
void SetEditSelection(int gadget, int start, int end);
