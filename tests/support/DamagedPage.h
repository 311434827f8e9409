#pragma once
// A database file with one page of a table overwritten, on a disk that reads every page whole: what
// a file damaged by another program, a crash in the middle of a copy or a disk that wrote wrong
// bytes leaves. The file is written in place, so a connection that has it open meets the damage at
// its next read of the table.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace vexa::test {

// Overwrites the root page of `table` in the database file at `path` with bytes no page holds, and
// counts a change in the file's header, so that every connection reads its pages again.
inline void damageTablePage(const QString& path, const QString& table)
{
    sqlite3* probe = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &probe, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(probe,
        "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE type = 'table' "
        "AND name = ?",
        -1, &stmt, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    const qint64 root = found ? sqlite3_column_int64(stmt, 0) : 0;
    const qint64 pageSize = found ? sqlite3_column_int64(stmt, 1) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(probe);
    ASSERT_GT(root, 1) << table.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((root - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(qsizetype(pageSize), '\xff')), pageSize);
    // The header's change counter (four bytes from byte 24): a connection that holds the page in
    // its cache sees that the file changed.
    ASSERT_TRUE(file.seek(24));
    QByteArray counter = file.read(4);
    ASSERT_EQ(counter.size(), 4);
    counter[3] = char(counter[3] + 1);
    if (counter[3] == 0)
        counter[2] = char(counter[2] + 1);
    ASSERT_TRUE(file.seek(24));
    ASSERT_EQ(file.write(counter), 4);
    ASSERT_TRUE(file.flush());
}

} // namespace vexa::test
