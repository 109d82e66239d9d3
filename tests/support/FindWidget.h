#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// The child of parent of type T with the given Qt object name (the window's controls keep their
// designer names as object names). A missing one ends the test program with what was looked for
// and where, rather than with a null pointer met further on.
template <typename T> T *childNamed(const QObject &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s named \"%s\" in %s \"%s\"", T::staticMetaObject.className(), name,
               parent.metaObject()->className(), qPrintable(parent.objectName()));
    return found;
}
