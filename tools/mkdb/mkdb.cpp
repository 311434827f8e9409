// Build-time tool: turns an SQL script into a database file, with what the program would otherwise
// write at its first start (the employer-number prefix table, the schema's marks, the marks of the
// work tables) made by the program's own routines: a first start beside another program then has
// nothing to wait for.
// Usage: mkdb <output file> <script.sql> [more scripts...]
// The file is written beside the target under a temporary name and renamed at the end, so a
// failing script never leaves a half-built database where the program would find it.
#include "common/DBObj.h"
#include "common/DatabaseOpenState.h"
#include "common/SchemaUpgrades.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/vb.h"

#include <QString>

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkdb <output> <script.sql> [script.sql ...]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string tmp = out + ".tmp";
    std::remove(tmp.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: cannot create %s: %s\n", tmp.c_str(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    char* err = nullptr;
    int rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN;", nullptr, nullptr, &err);
    for (int i = 2; rc == SQLITE_OK && i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "mkdb: cannot read %s\n", argv[i]);
            rc = SQLITE_ERROR;
            break;
        }
        std::stringstream text;
        text << in.rdbuf();
        rc = sqlite3_exec(db, text.str().c_str(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK)
            std::fprintf(stderr, "mkdb: %s: %s\n", argv[i], err ? err : sqlite3_errmsg(db));
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, &err);
    if (rc == SQLITE_OK) {
        // Every work table the program marks must be in the file, and every statement must run:
        // a missing table or a logged failure fails the build.
        try {
            dbObj().DatabaseName(QString::fromLocal8Bit(tmp.c_str()));
            if (!dbObj().OpenDB() || !modStartup::UpgradeSchema())
                throw vexa::vb::VbError(vexa::vb::vbErrInternal, QStringLiteral("the start's upkeep failed"));
            modStartup::MarkAllWorkTables(*dbObj().GetDBHandle());
            auto failures = dbObj().GetDBHandle()->OpenRecordset(
                QStringLiteral("SELECT COUNT(*) FROM SQLErrors"), vexa::db::dbOpenSnapshot);
            if (failures->value(0).toLongLong() != 0)
                throw vexa::vb::VbError(
                    vexa::vb::vbErrInternal, QStringLiteral("statements failed (see SQLErrors)"));
            dbObj().CloseDB();
        } catch (const vexa::vb::VbError& e) {
            std::fprintf(
                stderr, "mkdb: %s: %d %s\n", tmp.c_str(), e.number, e.description.toLocal8Bit().constData());
            dbObj().CloseDB();
            rc = SQLITE_ERROR;
        }
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "VACUUM;", nullptr, nullptr, &err);
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        std::remove(tmp.c_str());
        return 1;
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::perror("mkdb: rename");
        return 1;
    }
    return 0;
}
