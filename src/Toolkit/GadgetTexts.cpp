// Texts and states of gadgets of every kind.
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTextEdit>

#include <algorithm>
#include <climits>

using namespace ToolkitGadgets;

void SetGadgetText(int gadget, const QString &text)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    QWidget *w = g->widget;
    switch (g->kind) {
    case GadgetKindEditField: {
        auto *edit = static_cast<QLineEdit *>(w);
        if (edit->text() != text)
            edit->setText(text);
        break;
    }
    case GadgetKindLabel:
        ShowLabelText(*g, text);
        break;
    case GadgetKindCheckBox:
    case GadgetKindOptionButton:
        g->text = text;
        static_cast<QAbstractButton *>(w)->setText(ButtonText(text));
        break;
    case GadgetKindComboBox: {
        auto *combo = static_cast<QComboBox *>(w);
        const int index = combo->findText(text, Qt::MatchExactly);
        if (index >= 0)
            combo->setCurrentIndex(index);
        break;
    }
    case GadgetKindRichEditor: {
        auto *editor = static_cast<QTextEdit *>(w);
        if (editor->toPlainText() != text)
            editor->setPlainText(text);
        break;
    }
    case GadgetKindSpinBox: {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (ok) {
            QSignalBlocker block(w);
            static_cast<QSpinBox *>(w)->setValue(value);
        }
        break;
    }
    case GadgetKindWebView:
        g->text = text;
        LoadAddress(static_cast<QTextBrowser *>(w), text);
        break;
    default:
        break;
    }
}

// A NUL typed or pasted into a widget would end or break the SQL text it
// goes into (and the options saved at exit), so texts read back lose it.
QString ToolkitGadgets::WithoutNul(QString text)
{
    if (text.contains(QChar(0)))
        text.remove(QChar(0));
    return text;
}

QString GetGadgetText(int gadget)
{
    SB_GUI_THREAD_ONLY({});
    Gadget *g = Find(gadget);
    if (!g)
        return {};
    QWidget *w = g->widget;
    switch (g->kind) {
    case GadgetKindEditField:
        return WithoutNul(static_cast<QLineEdit *>(w)->text());
    case GadgetKindLabel:
        return g->flags & LabelOneLine ? g->text : static_cast<QLabel *>(w)->text();
    case GadgetKindCheckBox:
    case GadgetKindOptionButton:
    case GadgetKindWebView:
        return g->text;
    case GadgetKindComboBox:
        return WithoutNul(static_cast<QComboBox *>(w)->currentText());
    case GadgetKindRichEditor:
        return WithoutNul(static_cast<QTextEdit *>(w)->toPlainText());
    case GadgetKindSpinBox:
        return QString::number(static_cast<QSpinBox *>(w)->value());
    default:
        return {};
    }
}

void SetGadgetState(int gadget, std::int64_t value)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    QWidget *w = g->widget;
    switch (g->kind) {
    case GadgetKindColumnList: {
        auto *list = static_cast<ColumnList *>(w);
        const QModelIndexList before = list->selectionModel()->selectedRows();
        const bool valid = value >= 0 && value < list->RowCount();
        list->quiet = true;
        if (valid) {
            list->selectionModel()->setCurrentIndex(list->Index(int(value)),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            list->scrollTo(list->Index(int(value)));
        } else {
            list->selectionModel()->clearSelection();
        }
        list->quiet = false;
        // The program's own selection is reported, as a user's would be;
        // selecting the row already selected changes nothing, so it says
        // nothing (the message of the command that caused it stays).
        if (list->selectionModel()->selectedRows() != before)
            list->Changed();
        break;
    }
    case GadgetKindCheckBox:
        static_cast<QCheckBox *>(w)->setChecked(value != 0);
        break;
    case GadgetKindOptionButton: {
        auto *option = static_cast<QRadioButton *>(w);
        QButtonGroup *group = option->group();
        // An exclusive group refuses to uncheck its checked button.
        if (group && value == 0)
            group->setExclusive(false);
        option->setChecked(value != 0);
        if (group)
            group->setExclusive(true);
        break;
    }
    case GadgetKindComboBox: {
        auto *combo = static_cast<QComboBox *>(w);
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? int(value) : -1);
        break;
    }
    case GadgetKindSpinBox: {
        QSignalBlocker block(w);
        static_cast<QSpinBox *>(w)->setValue(int(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)));
        break;
    }
    case GadgetKindImageBox:
    case GadgetKindImageButton:
        ShowPicture(*g, ObjectNumber(value));
        break;
    default:
        break;
    }
}

std::int64_t GetGadgetState(int gadget)
{
    SB_GUI_THREAD_ONLY(-1);
    Gadget *g = Find(gadget);
    if (!g)
        return -1;
    QWidget *w = g->widget;
    switch (g->kind) {
    case GadgetKindColumnList:
        return static_cast<ColumnList *>(w)->FirstSelected();
    case GadgetKindCheckBox:
    case GadgetKindOptionButton:
        return static_cast<QAbstractButton *>(w)->isChecked() ? 1 : 0;
    case GadgetKindComboBox:
        return static_cast<QComboBox *>(w)->currentIndex();
    case GadgetKindSpinBox:
        return static_cast<QSpinBox *>(w)->value();
    case GadgetKindImageBox:
    case GadgetKindImageButton:
        return g->picture;
    default:
        return 0;
    }
}
