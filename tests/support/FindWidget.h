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
template <typename T> T *childNamed(const QObject &parent, const char *name)
{
    const QList<T *> found = parent.findChildren<T *>(QString::fromLatin1(name));
    if (found.size() != 1)
        qFatal("%s %s named \"%s\" in %s \"%s\"", found.isEmpty() ? "no" : "more than one",
               T::staticMetaObject.className(), name, parent.metaObject()->className(),
               qPrintable(parent.objectName()));
    return found.first();
}
