#include "platform/ui/Forms.h"

#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QMdiSubWindow>

namespace {

struct Registry {
    QHash<QString, Forms::Factory> factories;
    // Keys are kept in the case they were registered with; lookups ignore case as VB's names do.
    struct Entry {
        QString name;
        QPointer<QWidget> window;
    };
    QHash<QString, Entry> windows;
    Forms::ModalRunner modalRunner;
};

Registry& registry()
{
    static Registry r;
    return r;
}

QString keyOf(const QString& name)
{
    return name.toLower();
}

int runModal(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        return dialog->exec();
    // A plain widget shown modally: run until it is hidden or destroyed.
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    while (guard && guard->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

}  // namespace

void Forms::registerFactory(const QString& name, Factory factory)
{
    registry().factories.insert(keyOf(name), std::move(factory));
}

void Forms::unregisterFactory(const QString& name)
{
    registry().factories.remove(keyOf(name));
}

bool Forms::hasFactory(const QString& name)
{
    return registry().factories.contains(keyOf(name));
}

QWidget* Forms::loaded(const QString& name)
{
    auto& windows = registry().windows;
    auto it = windows.find(keyOf(name));
    if (it == windows.end())
        return nullptr;
    if (!it.value().window) {
        windows.erase(it);
        return nullptr;
    }
    return it.value().window;
}

QWidget* Forms::load(const QString& name)
{
    if (QWidget* w = loaded(name))
        return w;
    auto& r = registry();
    auto f = r.factories.find(keyOf(name));
    if (f == r.factories.end() || !f.value())
        return nullptr;
    QWidget* window = f.value()();
    if (!window)
        return nullptr;
    if (window->objectName().isEmpty())
        window->setObjectName(name);
    r.windows.insert(keyOf(name), { name, window });
    return window;
}

void Forms::adopt(QWidget* window)
{
    if (!window)
        return;
    const QString name = QString::fromLatin1(window->metaObject()->className());
    registry().windows.insert(keyOf(name), { name, window });
}

void Forms::unload(QWidget* window)
{
    if (!window)
        return;
    auto& windows = registry().windows;
    for (auto it = windows.begin(); it != windows.end();) {
        if (it.value().window == window || !it.value().window)
            it = windows.erase(it);
        else
            ++it;
    }
    // A window inside the MDI area goes with its frame.
    QWidget* top = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        top = sub;
    top->close();
    top->deleteLater();
    window->hide();
}

void Forms::unload(const QString& name)
{
    unload(loaded(name));
}

void Forms::unloadAllExcept(const QStringList& keep)
{
    QStringList keepKeys;
    for (const QString& k : keep)
        keepKeys << keyOf(k);
    QList<QWidget*> going;
    for (auto it = registry().windows.cbegin(); it != registry().windows.cend(); ++it)
        if (it.value().window && !keepKeys.contains(it.key()))
            going << it.value().window;
    for (QWidget* w : going)
        unload(w);
}

QStringList Forms::loadedNames()
{
    QStringList names;
    for (auto it = registry().windows.cbegin(); it != registry().windows.cend(); ++it)
        if (it.value().window)
            names << it.value().name;
    return names;
}

int Forms::showModal(QWidget* window)
{
    if (!window)
        return 0;
    auto& runner = registry().modalRunner;
    return runner ? runner(window) : runModal(window);
}

void Forms::setModalRunner(ModalRunner runner)
{
    registry().modalRunner = std::move(runner);
}

void Forms::reset()
{
    auto& r = registry();
    r.factories.clear();
    r.windows.clear();
    r.modalRunner = {};
}
