#pragma once
#include <QString>

namespace vexa::test {

// The shipped database as the build made it; copy it before use, never open it in place.
QString builtDatabasePath();
// The program folder of the build (executable, w2013.mdb, resources).
QString programFolder();
// The source tree, for fixtures kept beside the tests.
QString sourceFolder();
// Copies the shipped database into `folder` under `name` and returns the new path ("" on failure).
QString copyBuiltDatabase(const QString& folder, const QString& name = QStringLiteral("w2013.mdb"));
// Copies the demonstration database the build made into `folder` and returns the new path ("" on failure).
QString copyDemoDatabase(const QString& folder);

} // namespace vexa::test
