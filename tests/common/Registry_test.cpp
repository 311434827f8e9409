/*
 * Writes settings into temporary directories and reads them back through
 * morvconst::ReadRegistryValue, using full registry paths. The fixture redirects both scopes
 * first, then the test fills the stores and looks the values up.
 */
#include "common/morvconst.h"
#include "platform/os/Registry.h"
#include "support/QtPrinters.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.isValid() && user.isValid());
        // The paths apply to the whole process and must be set before the QSettings objects that
        // use them are created.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, machine.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, user.path());
    }
    QTemporaryDir machine;
    QTemporaryDir user;
};

TEST_F(RegistryTest, ReadsMachineAndUserValues)
{
    {
        // Both handles go out of scope before the first read; a QSettings writes its pending
        // values when it is destroyed.
        auto store = vexa::os::registryStore(QSettings::SystemScope);
        store->setValue(u"SOFTWARE/Tax/2012/Vexa/DataPath"_s, u"/srv/vexa2012"_s);
        store->setValue(u"SOFTWARE/Tax/2012/Vexa/Count"_s, 42);
        auto userStore = vexa::os::registryStore(QSettings::UserScope);
        userStore->setValue(u"Software/Vexa/Printer"_s, u"Laser 1"_s);
    }
    // The root name picks the scope, and backslashes in the path match the slashes of the stored
    // keys. The number 42 comes back as text. A missing value, a bare key, an unknown root and an
    // empty path give the same empty text, so a caller cannot tell them apart.
    const struct {
        const char16_t* path;
        const char16_t* value;
    } cases[] = {
        { u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Tax\\2012\\Vexa\\DataPath", u"/srv/vexa2012" },
        { u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Tax\\2012\\Vexa\\Count", u"42" },
        { u"HKEY_CURRENT_USER\\Software\\Vexa\\Printer", u"Laser 1" },
        { u"HKEY_CURRENT_USER\\SOFTWARE\\Tax\\2012\\Vexa\\DataPath", u"" }, // other scope
        { u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Tax\\2012\\Vexa\\Missing", u"" },
        { u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Tax\\2012\\Vexa", u"" }, // a key, not a value
        { u"HKEY_CLASSES_ROOT\\x\\y", u"" },
        { u"", u"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(morvconst::ReadRegistryValue(QString::fromUtf16(c.path)), QString::fromUtf16(c.value))
            << QString::fromUtf16(c.path).toStdString();
}

} // namespace
