#pragma once
// The registry of the program's windows. A window is known by its class name ("frmTutorial"), so a
// window can reach another that lives in a library it does not link (or that a test stands in for):
// whoever builds the window registers a factory under that name, and callers load it by name or,
// where they know the type, through get<T>() / ifLoaded<T>().
//
// get/load create the window when it is not loaded (where the program loads or shows it); ifLoaded/
// loaded never do (reading another window's value must not reload a closed one). A window leaves the
// registry when it is destroyed.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMdiArea;

class Forms {
public:
    using Factory = std::function<QWidget*()>;
    // Shows a window modally and returns its result; tests replace it so no nested loop runs.
    using ModalRunner = std::function<int(QWidget*)>;

    // A later registration of the same name replaces the earlier one (tests install stand-ins).
    static void registerFactory(const QString& name, Factory factory);
    static void unregisterFactory(const QString& name);
    static bool hasFactory(const QString& name);

    // The loaded window of that name; else made by its factory. Null when no factory is known.
    static QWidget* load(const QString& name);
    static QWidget* loaded(const QString& name);

    template <class T> static T* get()
    {
        const QString name = QString::fromLatin1(T::staticMetaObject.className());
        if (!hasFactory(name))
            registerFactory(name, [] { return new T(); });
        return qobject_cast<T*>(load(name));
    }
    template <class T> static T* ifLoaded()
    {
        return qobject_cast<T*>(loaded(QString::fromLatin1(T::staticMetaObject.className())));
    }

    // Puts an already made window into the registry under its class name (a window created by its
    // owner, such as the main window itself).
    static void adopt(QWidget* window);

    // Closes and destroys the window (VB's Unload). Safe on null and on windows already going. A
    // window that refuses to close (its close event ignored) stays loaded and the answer is false.
    static bool unload(QWidget* window);
    static bool unload(const QString& name);
    // Unloads every registered window whose name is not in keep, the last loaded first. The first
    // that refuses ends the sweep (the windows not reached stay loaded) and the answer is false.
    static bool unloadAllExcept(const QStringList& keep);
    static QStringList loadedNames();

    // Every modal window of the program's own goes through here.
    static int showModal(QWidget* window);
    static void setModalRunner(ModalRunner runner); // empty restores the real one

    // VB's Activate, which is not Qt's WindowActivate: Qt activates a window on every switch and
    // again each time a message box or other modal window of ours closes over it. `handler` runs
    // (queued, after the event) when
    //  - `window`, a top-level window, becomes the active window coming from another application
    //    or from another non-modal window of ours, or is activated for the first time;
    //  - `window`, inside an MDI area that watchMdiArea() was given, becomes the area's active child
    //    in place of another child (or as the first one);
    // and never when the active window or child stays the same across a modal box of the program.
    static void onActivate(QWidget* window, std::function<void()> handler);
    static void watchMdiArea(QMdiArea* area);

    // Forgets every registration and loaded window (between tests).
    static void reset();
};

// Installs a modal runner for the life of the object (tests).
class ScopedModalRunner {
public:
    explicit ScopedModalRunner(Forms::ModalRunner runner) { Forms::setModalRunner(std::move(runner)); }
    ~ScopedModalRunner() { Forms::setModalRunner({}); }
    ScopedModalRunner(const ScopedModalRunner&) = delete;
    ScopedModalRunner& operator=(const ScopedModalRunner&) = delete;
};
