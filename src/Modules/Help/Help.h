#pragma once
// Help and About: the help window (10) on a topic, its search and printing,
// and the About window (3). The documents are compiled into the program.
#include <QString>
#include <QStringList>

// Opens the help window on the document of the topic key (an unknown key
// opens it empty). Never refused; opened over another secondary window it
// leaves that window working.
void HelpRecipes(const QString &topic);
// Colours every place where the search field's text occurs in the help
// text; each search first takes the colouring of the last one off.
void SearchRecipeHelp();
// Prints the help text shown, through the print dialog; the window keeps it.
void PrintRecipeHelp();
// Opens the About window.
void AboutRecipes();

// The topic keys that have a document, in the order they are compared.
QStringList HelpTopicKeys();
// The document of a topic key (exact, case-sensitive); empty for a key
// without one.
QString HelpDocument(const QString &topic);
QString AboutDocument();
