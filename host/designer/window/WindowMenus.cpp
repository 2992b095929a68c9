/*
 * Builds the menu bar and the toolbar of the design window and wires each command to a method of
 * the window or its view. Build creates the actions and stores them in the CDesignActions it is
 * given; BuildToolBar then puts some of those same actions on buttons, so Build has to run first.
 * Sharing the action objects means that enabling, checking or renaming one shows in both places.
 * The view also receives some of them for its own menus.
 */
#include "host/designer/window/WindowMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <functional>

#include "host/designer/findings/LintPanel.h"
#include "host/designer/view/DesignView.h"
#include "host/designer/view/WidthPreset.h"
#include "host/designer/window/DesignActions.h"
#include "host/designer/window/DesignWindow.h"

namespace WindowMenus {

namespace {

// Makes an action, connects it and appends it to `menu`, so the order of calls is the order of the
// menu entries. The inner lambda drops the checked flag that triggered carries. With the window as
// context object, the connection ends when the window is destroyed.
QAction* AddAction(CDesignWindow& window, QMenu* menu, const QString& name, const QString& text,
                   const QKeySequence& keys, const std::function<void()>& run) {
    QAction* action = MakeAction(&window, name, text, keys);
    QObject::connect(action, &QAction::triggered, &window, [run] { run(); });
    menu->addAction(action);
    return action;
}

void BuildButtonActions(CDesignWindow& window, CDesignActions& a, QMenu* edit) {
    CDesignWindow* self = &window;
    // Keys that mean something else in a text box or the findings list act
    // on the bar only while the view has the keyboard.
    const auto onView = [self](QAction* action) {
        // A widget shortcut fires when a widget holding the action has the focus, so being in the
        // Edit menu is not enough: the action has to be added to the view as well. Choosing the
        // menu entry works wherever the focus is.
        action->setShortcutContext(Qt::WidgetShortcut);
        self->View().addAction(action);
        return action;
    };
    // A lambda rather than a value, so that the selection is read when the command runs and not
    // while the menus are being built.
    const auto selected = [self] { return self->View().Selection(); };
    // Not passed through onView, so Insert is not narrowed to the view as the keys below are.
    a.addButton =
        AddAction(window, edit, QStringLiteral("actionAddButton"), QStringLiteral("Add &Button..."),
                  QKeySequence(Qt::Key_Insert), [self] { self->AddButton(); });
    a.addButton->setIcon(window.style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    a.editButton = onView(AddAction(window, edit, QStringLiteral("actionEditButton"),
                                    QStringLiteral("&Edit Button..."), {},
                                    [self, selected] { self->View().EditButton(selected()); }));
    a.renameButton = onView(AddAction(window, edit, QStringLiteral("actionRenameButton"),
                                      QStringLiteral("Re&name Button"), QKeySequence(Qt::Key_F2),
                                      [self] { self->View().StartRename(); }));
    a.duplicateButton = onView(AddAction(window, edit, QStringLiteral("actionDuplicateButton"),
                                         QStringLiteral("D&uplicate Button"),
                                         QKeySequence(QStringLiteral("Ctrl+D")),
                                         [self, selected] { self->DuplicateButton(selected()); }));
    // The step is signed: -1 for left here, 1 for right below.
    a.moveButtonLeft = onView(AddAction(
        window, edit, QStringLiteral("actionMoveButtonLeft"), QStringLiteral("Move Button &Left"),
        QKeySequence(QStringLiteral("Alt+Left")), [self] { self->View().MoveSelectionBy(-1); }));
    a.moveButtonRight = onView(AddAction(
        window, edit, QStringLiteral("actionMoveButtonRight"), QStringLiteral("Move Button &Right"),
        QKeySequence(QStringLiteral("Alt+Right")), [self] { self->View().MoveSelectionBy(1); }));
    a.deleteButton = onView(AddAction(
        window, edit, QStringLiteral("actionDeleteButton"), QStringLiteral("&Delete Button"),
        QKeySequence(QKeySequence::Delete), [self, selected] { self->DeleteButton(selected()); }));
}

}  // namespace

// The window's view and findings panel must already exist, as both are used here. `checked` is an
// index into CWidthPreset::All(), the same number that SelectPreset receives.
QMenu* Build(CDesignWindow& window, CDesignActions& a, QDockWidget& pageDock, int checked) {
    CDesignWindow* self = &window;
    QStyle* look = window.style();
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    a.newProject = AddAction(window, file, QStringLiteral("actionNew"), QStringLiteral("&New"),
                             QKeySequence::New, [self] { self->NewProject(); });
    a.newProject->setIcon(look->standardIcon(QStyle::SP_FileIcon));
    a.open = AddAction(window, file, QStringLiteral("actionOpen"), QStringLiteral("&Open..."),
                       QKeySequence::Open, [self] { self->OpenProject(); });
    a.open->setIcon(look->standardIcon(QStyle::SP_DialogOpenButton));
    // Stays empty here; it is returned at the end so that the caller can fill it.
    QMenu* recent = file->addMenu(QStringLiteral("Open &Recent"));
    recent->setObjectName(QStringLiteral("menuRecent"));
    a.save = AddAction(window, file, QStringLiteral("actionSave"), QStringLiteral("&Save"),
                       QKeySequence(QStringLiteral("Ctrl+S")), [self] { self->Save(); });
    a.save->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
    a.saveAs =
        AddAction(window, file, QStringLiteral("actionSaveAs"), QStringLiteral("Save &As..."),
                  QKeySequence(QStringLiteral("Ctrl+Shift+S")), [self] { self->SaveAs(); });
    file->addSeparator();
    a.site =
        AddAction(window, file, QStringLiteral("actionSite"), QStringLiteral("Site S&tructure..."),
                  {}, [self] { self->LoadSiteStructure(); });
    a.publish = AddAction(window, file, QStringLiteral("actionPublish"),
                          QStringLiteral("&Publish..."), {}, [self] { self->Publish(); });
    a.publishSite = AddAction(
        window, file, QStringLiteral("actionPublishSite"), QStringLiteral("Publish S&ite..."),
        QKeySequence(QStringLiteral("Ctrl+Shift+P")), [self] { self->PublishSite(); });
    file->addSeparator();
    // Goes through close() rather than ending the application, so the window's close event can
    // still refuse.
    a.quit = AddAction(window, file, QStringLiteral("actionQuit"), QStringLiteral("&Quit"),
                       QKeySequence(QStringLiteral("Ctrl+Q")), [self] { self->close(); });

    QMenu* edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    a.undo = AddAction(window, edit, QStringLiteral("actionUndo"), QStringLiteral("&Undo"),
                       QKeySequence(QStringLiteral("Ctrl+Z")), [self] { self->Undo(); });
    a.undo->setIcon(look->standardIcon(QStyle::SP_ArrowBack));
    a.redo = AddAction(window, edit, QStringLiteral("actionRedo"), QStringLiteral("&Redo"), {},
                       [self] { self->Redo(); });
    // The first of the two is the one shortcut() returns, so the Redo button's tooltip names
    // Ctrl+Shift+Z, while Ctrl+Y works as well.
    a.redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    a.redo->setIcon(look->standardIcon(QStyle::SP_ArrowForward));
    edit->addSeparator();
    BuildButtonActions(window, a, edit);
    edit->addSeparator();
    a.properties = AddAction(
        window, edit, QStringLiteral("actionProperties"), QStringLiteral("&Properties..."),
        QKeySequence(QStringLiteral("Alt+Return")), [self] { self->EditProperties(); });
    a.properties->setIcon(look->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Has to follow BuildButtonActions and the creation of a.properties, since both calls pass on
    // the pointers stored there.
    self->View().SetButtonMenuActions(a.ButtonActions());
    self->View().SetBarMenuActions({a.properties, a.addButton});

    QMenu* view = window.menuBar()->addMenu(QStringLiteral("&View"));
    // An action group is exclusive by default, so checking one width unchecks the one before.
    // BuildToolBar later takes its width buttons from this group.
    a.widths = new QActionGroup(&window);
    const QList<CWidthPreset>& presets = CWidthPreset::All();
    for (int i = 0; i < presets.size(); ++i) {
        const CWidthPreset& preset = presets[i];
        // The fit preset has no fixed width to show. Any other gets its number: a preset named
        // "Phone" of width 375 would read "Phone (375 px)".
        const QString text = preset.width == CWidthPreset::kFitToWindow
                                 ? preset.name
                                 : QStringLiteral("%1 (%2 px)").arg(preset.name).arg(preset.width);
        QAction* action = AddAction(
            window, view, QStringLiteral("actionWidth%1").arg(preset.PlainName().remove(u' ')),
            text, QKeySequence(QString::fromLatin1(preset.keys)),
            [self, i] { self->SelectPreset(i); });
        // Toolbar buttons show the icon text, so they carry the bare name while the menu entry
        // keeps the pixels.
        action->setIconText(preset.PlainName());
        action->setCheckable(true);
        // setChecked emits toggled but not triggered, so marking the starting preset does not run
        // SelectPreset.
        action->setChecked(i == checked);
        a.widths->addAction(action);
    }
    view->addSeparator();
    // The panel must be the direct child of its dock widget, because the cast is used without a
    // check. The dock's own toggle action is reused, so its check mark follows the dock however it
    // is shown or closed.
    a.findings = qobject_cast<QDockWidget*>(window.Findings().parentWidget())->toggleViewAction();
    a.findings->setObjectName(QStringLiteral("actionFindings"));
    a.findings->setText(QStringLiteral("F&indings"));
    a.findings->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    view->addAction(a.findings);
    a.page = pageDock.toggleViewAction();
    a.page->setObjectName(QStringLiteral("actionPage"));
    a.page->setText(QStringLiteral("P&age"));
    a.page->setStatusTip(QStringLiteral("Page"));
    a.page->setShortcut(QKeySequence(QStringLiteral("F6")));
    view->addAction(a.page);
    a.preview = AddAction(window, view, QStringLiteral("actionPreview"),
                          QStringLiteral("Preview in &Browser"), QKeySequence(QStringLiteral("F5")),
                          [self] { self->PreviewInBrowser(); });
    a.preview->setIcon(look->standardIcon(QStyle::SP_MediaPlay));

    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    a.userGuide =
        AddAction(window, help, QStringLiteral("actionUserGuide"), QStringLiteral("&User Guide"),
                  QKeySequence(QStringLiteral("F1")), [self] { self->OpenUserGuide(); });
    a.userGuide->setIcon(look->standardIcon(QStyle::SP_DialogHelpButton));
    a.about = AddAction(window, help, QStringLiteral("actionAbout"),
                        QStringLiteral("&About Arbelon"), {}, [self] { self->ShowAbout(); });
    return recent;
}

// Reads the pointers that Build stored, including the width group, and adds no commands of its
// own.
QToolBar* BuildToolBar(CDesignWindow& window, const CDesignActions& actions,
                       QComboBox& breakpoints) {
    QToolBar* toolBar = window.addToolBar(QStringLiteral("Design"));
    toolBar->setObjectName(QStringLiteral("designToolBar"));
    toolBar->setAccessibleName(QStringLiteral("Design toolbar"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto add = [toolBar](QAction* action) {
        toolBar->addAction(action);
        // The toolbar creates the button while adding the action, so it can be looked up only
        // after addAction.
        QWidget* button = toolBar->widgetForAction(action);
        button->setAccessibleName(PlainText(action->text()));
        // The tooltip is set by hand to include the shortcut, written the way the platform writes
        // its keys.
        button->setToolTip(QStringLiteral("%1 (%2)").arg(
            PlainText(action->text()), action->shortcut().toString(QKeySequence::NativeText)));
    };
    add(actions.newProject);
    add(actions.open);
    add(actions.save);
    toolBar->addSeparator();
    add(actions.undo);
    add(actions.redo);
    toolBar->addSeparator();
    add(actions.addButton);
    add(actions.properties);
    toolBar->addSeparator();
    // Does not use `add`, because the accessible name needs "Width: " in front: a preset's name
    // alone would not say what the button changes. The group returns its actions in the order they
    // were added, so the buttons follow the View menu.
    for (QAction* action : actions.widths->actions()) {
        toolBar->addAction(action);
        QWidget* button = toolBar->widgetForAction(action);
        button->setAccessibleName(QStringLiteral("Width: ") + PlainText(action->text()));
        button->setToolTip(QStringLiteral("%1 (%2)").arg(
            PlainText(action->text()), action->shortcut().toString(QKeySequence::NativeText)));
    }
    toolBar->addSeparator();
    // Not "Breakpoint", which the Style page calls the width the bar folds at.
    auto* label = new QLabel(QStringLiteral(" &Sizes for: "));
    label->setAccessibleName(QStringLiteral("Sizes for:"));
    // The buddy makes the label's mnemonic, the S of "Sizes", move the focus to the combo box.
    label->setBuddy(&breakpoints);
    toolBar->addWidget(label);
    // The toolbar takes ownership of the combo box from here on, although it arrives by reference.
    toolBar->addWidget(&breakpoints);
    toolBar->addSeparator();
    add(actions.preview);
    return toolBar;
}

}  // namespace WindowMenus
