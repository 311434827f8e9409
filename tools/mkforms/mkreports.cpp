// mkreports <program folder>: writes the information templates of the 24 form types into Forms1/,
// made from the form catalog, so their columns cannot drift from the forms.
#include "reports/InfoTemplates.h"
#include "reports/PayerReports.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: mkreports <program folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Forms1");
    if (!QDir().mkpath(folder)) {
        QTextStream(stderr) << "mkreports: cannot create " << folder << "\n";
        return 1;
    }
    for (const QString& key : vexa::reports::reportFormKeys()) {
        QFile f(folder + u'/' + vexa::reports::infoTemplateName(key));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(vexa::reports::infoTemplateXml(key).toUtf8()) < 0) {
            QTextStream(stderr) << "mkreports: cannot write " << f.fileName() << "\n";
            return 1;
        }
    }
    return 0;
}
