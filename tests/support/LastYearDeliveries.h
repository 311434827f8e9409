#pragma once
// Last year's files delivered into the program folder, for the tests of their hand-over: the names
// a handed-over file can take, and the words a file that cannot take one is told in.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace vexa::test {

// Every name the hand-over could give Recipients.xml in `folder` (Recipients_Done.xml, then
// Recipients_Done-2.xml to -1000) taken by a file of an earlier delivery.
inline void takeEveryRecipientsDoneName(const QString& folder)
{
    for (int n = 1; n <= 1000; ++n) {
        QFile f(QDir(folder).filePath(n == 1 ? QStringLiteral("Recipients_Done.xml")
                                             : QStringLiteral("Recipients_Done-%1.xml").arg(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an earlier delivery's");
    }
}

// The words that tell the Recipients.xml at `path` kept its name, every free one being taken.
inline QString recipientsNotHandedOverWords(const QString& path)
{
    return QStringLiteral("Last year's file %1 could not be given the name Recipients_Done.xml (%2). "
                          "Until it is renamed or moved out of the program folder, a later import of last "
                          "year's data reads its recipients again: rename it yourself. The recipients "
                          "loaded now stay as they are.")
        .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(EEXIST)));
}

} // namespace vexa::test
