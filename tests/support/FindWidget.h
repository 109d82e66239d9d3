#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

// The child of parent of type T with the given Qt object name (the window's controls keep their
// designer names as object names), searched through every level below parent. A missing one, or
// two of that name (a dialog of the window with a button of the same name), ends the test program
// with what was looked for and where, rather than with a null pointer met further on or a test
// that drives the wrong control: search from the nearest parent that holds only one.
//
// The main window's designer names: PageControl1 the tabs, TabSheet1-3 their pages (events,
// filter, report), StringGrid1 and StringGrid2 the event and report grids, Panel1 the criteria
// panel, pb1 the progress bar, Label1 the version label (also a label's name in the about box
// and the settings dialog: search the window's centralWidget()), N2, N1 and HelpLine the File,
// Service and Help menus, N8 the language menu, N7 the help item. The buttons and menu items keep
// the names of their handlers (ReadButton, SaveSyncBut, Open, ExportCsv ...).
template <typename T> T *childNamed(const QObject &parent, const char *name)
{
    const QList<T *> found = parent.findChildren<T *>(QString::fromLatin1(name));
    if (found.size() != 1)
        qFatal("%s %s named \"%s\" in %s \"%s\"", found.isEmpty() ? "no" : "more than one",
               T::staticMetaObject.className(), name, parent.metaObject()->className(),
               qPrintable(parent.objectName()));
    return found.first();
}
