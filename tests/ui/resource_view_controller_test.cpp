/*
 * Runs the resources view over a kernel and checks editing, commands, links and column layout from
 * the user's side. A change made through the resource manager reaches the view controller as a
 * notice, after which the data source and the grid show the new rows. The edit controller asks a
 * scripted editor for the texts and writes them into the resource. The fixture wires these
 * together; a test that creates or edits a resource queues the editor's answer before it starts
 * the command.
 */
#include "ui/control/resource_view_controller.h"

#include "core/itm_assignment_manager.h"
#include "core/itm_resource.h"
#include "core/itm_resource_manager.h"
#include "core/itm_task_manager.h"
#include "core/scoped_update.h"
#include "support/facade_harness.h"
#include "ui/control/resource_actions.h"
#include "ui/control/resource_edit_controller.h"
#include "ui/models/resource_data_source.h"
#include "ui/views/resource_grid_view.h"
#include "ui/models/model_signals.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace listora::test {
namespace {

// A resources view over a kernel, its editor answered by a script instead of a window.
struct ResourceViewFixture {
    explicit ResourceViewFixture(bool teamKind = true)
        : edit(Resources(), h.prompter), controller(modelSignals, h.prompter, teamKind), view(controller.DataSource()) {
        // Records the mode the editor was opened in, then takes the next queued answer. An empty
        // queue and a queued std::nullopt both act as Cancel; a queued value is copied into the
        // data and acts as OK.
        edit.SetEditor([this](TFrmBaseEdit::EditMode mode, TResourceDataObject& data) {
            modes.push_back(mode);
            if (answers.empty()) {
                return false;
            }
            const std::optional<TResourceDataObject> answer = answers.front();
            answers.pop_front();
            if (answer) {
                data = *answer;
            }
            return answer.has_value();
        });
        controller.SetEditController(&edit);
        controller.SetResourceView(&view);
        // Reads the member on each call, so a test can change active after the fixture is built.
        controller.SetViewActive([this] { return active; });
        controller.SetLinkOpener([this](const QString& link) { links.push_back(link); });
    }

    ITMResourceManager* Resources() { return h.kernel.GetResourceManager(); }

    ITMResource* Add(const std::string& name, const std::string& email = "x@example.org") {
        ITMResource* resource = Resources()->CreateResource();
        resource->SetName(name);
        resource->SetEMail(email);
        // The notice goes out last, when name and address are set, so whoever hears it reads a
        // finished resource.
        Resources()->NotifyResourceAdded(resource);
        return resource;
    }

    std::string FocusedName() const {
        const ITMResource* focused = controller.GetFocusedResource();
        return focused != nullptr ? focused->GetName() : "(none)";
    }

    // The editor's next answer: the texts it returns with OK, or none for Cancel.
    void Answer(std::optional<TResourceDataObject> data) { answers.push_back(std::move(data)); }

    // The harness comes first because the members after it are built from its kernel and prompter,
    // and the view comes after the controller because it is built on the controller's data source.
    FacadeHarness h;
    ModelSignals modelSignals{h.kernel};
    TTMResourceEditController edit;
    TTMResourceViewController controller;
    ResourceGridView view;
    bool active = true;
    std::deque<std::optional<TResourceDataObject>> answers;
    std::vector<TFrmBaseEdit::EditMode> modes;
    std::vector<QString> links;
};

TResourceDataObject Texts(const std::string& name, const std::string& email) {
    // The values follow the member order: name, phone, job title, e-mail, address, file name,
    // department. Only name, e-mail and file name vary.
    return TResourceDataObject{name, "555", "Clerk", email, "1 Main St", "file_" + name, "Sales"};
}

TEST(ResourceEditController, OkCopiesTheSevenTextsIntoANewOrTheEditedResourceAndCancelChangesNothing) {
    ResourceViewFixture f;
    ITMResourceManager& resources = *f.Resources();
    // Without a resource the call returns false and opens no editor: the list of modes checked at
    // the end holds the two new and the two edit calls that follow, and nothing for this one.
    EXPECT_FALSE(f.edit.EditResource(nullptr));

    f.Answer(std::nullopt);
    EXPECT_FALSE(f.edit.NewResource());
    EXPECT_EQ(resources.GetCount(), 0);

    f.Answer(Texts("ann", "ann@example.org"));
    EXPECT_TRUE(f.edit.NewResource());
    ASSERT_EQ(resources.GetCount(), 1);
    ITMResource* ann = resources.GetResource(0);
    EXPECT_EQ(ann->GetName(), "ann");
    EXPECT_EQ(ann->GetEMail(), "ann@example.org");
    EXPECT_EQ(ann->GetPhone(), "555");
    EXPECT_EQ(ann->GetJobTitle(), "Clerk");
    EXPECT_EQ(ann->GetAddress(), "1 Main St");
    EXPECT_EQ(ann->GetTodoFileName(), "file_ann");
    EXPECT_EQ(ann->GetDepartment(), "Sales");
    EXPECT_EQ(f.controller.DataSource().rowCount(), 1) << "the view heard of the new resource";

    f.Answer(std::nullopt);
    EXPECT_FALSE(f.edit.EditResource(ann));
    EXPECT_EQ(ann->GetEMail(), "ann@example.org");

    TResourceDataObject changed = Texts("Ann", "ann@example.com");
    // An emptied text has to replace the old one; skipping empty texts would leave "Sales" in
    // place.
    changed.Department.clear();
    f.Answer(changed);
    EXPECT_TRUE(f.edit.EditResource(ann));
    EXPECT_EQ(ann->GetName(), "Ann");
    EXPECT_EQ(ann->GetEMail(), "ann@example.com");
    EXPECT_EQ(ann->GetDepartment(), "");
    EXPECT_EQ(f.controller.DataSource().data(f.controller.DataSource().index(0, 1)).toString(),
              QStringLiteral("ann@example.com"));
    EXPECT_EQ(f.modes, (std::vector<TFrmBaseEdit::EditMode>{TFrmBaseEdit::emNew, TFrmBaseEdit::emNew,
                                                            TFrmBaseEdit::emEdit, TFrmBaseEdit::emEdit}));
}

TEST(ResourceEditController, AResourceDeletedWhileItsEditorIsOpenIsNotWrittenTo) {
    ResourceViewFixture f;
    ITMResource* gone = f.Add("Gone");
    f.edit.SetEditor([&f](TFrmBaseEdit::EditMode, TResourceDataObject& data) {
        // The resource goes while its editor is open, and the editor still ends with OK.
        // EditResource has to find out that the resource is no longer in the manager before it
        // copies any text, and returns false as it does for Cancel.
        f.Resources()->DeleteResource(0);
        data.Name = "Changed";
        return true;
    });
    EXPECT_FALSE(f.edit.EditResource(gone));
    EXPECT_EQ(f.Resources()->GetCount(), 0);
}

TEST(ResourceDataSource, EachColumnShowsItsTextOfTheResourceInTheManagersOrder) {
    ResourceViewFixture f;
    ITMResource* ann = f.Add("Ann Lee", "ann@example.org");
    ann->SetAddress("1 Main St");
    ann->SetPhone("555");
    ann->SetJobTitle("Clerk");
    ann->SetTodoFileName("ann");
    // The lone byte E9 is not valid UTF-8, yet the cell has to show é: a text stored with one byte
    // per letter is decoded, not replaced by an error mark.
    ann->SetDepartment("Caf\xE9");
    f.Add("Bob");
    const TTMResourceDataSource& rows = f.controller.DataSource();
    ASSERT_EQ(rows.rowCount(), 2);
    struct Case {
        std::string_view name;
        std::string_view caption;
        QString value;
    };
    const Case cases[] = {
        {"gridResourceView_Name", "Name", QStringLiteral("Ann Lee")},
        {"gridResourceView_Email", "E-Mail", QStringLiteral("ann@example.org")},
        {"gridResourceView_Adress", "Address", QStringLiteral("1 Main St")},
        {"gridResourceView_Phone", "Phone", QStringLiteral("555")},
        {"gridResourceView_JobTitle", "Job Title", QStringLiteral("Clerk")},
        {"gridResourceView_TodoFileName", "File Name", QStringLiteral("ann")},
        {"gridResourceView_Department", "Department", QStringLiteral("Caf\u00E9")},
    };
    ASSERT_EQ(rows.columnCount(), 7);
    for (int column = 0; column < 7; ++column) {
        const Case& c = cases[column];
        // Column ids count from 1 while positions count from 0, so position 0 has id 1 and
        // position 6 has id 7.
        EXPECT_EQ(ResourceColumns()[column].id, column + 1);
        EXPECT_EQ(ResourceColumns()[column].name, c.name);
        EXPECT_EQ(rows.headerData(column, Qt::Horizontal).toString().toStdString(), c.caption);
        EXPECT_EQ(rows.data(rows.index(0, column)).toString(), c.value) << c.name;
    }
    EXPECT_EQ(rows.data(rows.index(1, 0)).toString(), QStringLiteral("Bob"));
    // The id role gives the resource's id, so a row can be matched with its resource without
    // relying on its name.
    EXPECT_EQ(rows.data(rows.index(1, 0), TTMResourceDataSource::kIdRole).toString().toStdString(),
              f.Resources()->GetResource(1)->GetId());
}

TEST(ResourceViewController, CommandsAreEnabledByKindLevelFocusAndSelection) {
    struct Case {
        bool team;
        bool active;
        bool focused;
        bool add;
        bool change;
        bool transfer;
    };
    // Adding needs the team kind and an active resource level. Changing, deleting and transferring
    // need a focused row besides, so in the first case only Add is enabled.
    const Case cases[] = {
        {true, true, false, true, false, false},
        {true, true, true, true, true, true},
        {true, false, true, false, false, false}, // the task level is shown
        {false, true, true, false, false, false}, // not the team edition
    };
    for (const Case& c : cases) {
        ResourceViewFixture f(c.team);
        f.Add("Ann");
        f.active = c.active;
        if (c.focused) {
            f.view.FocusRow(0);
        }
        EXPECT_EQ(f.controller.CanAdd(), c.add) << c.team << c.active << c.focused;
        EXPECT_EQ(f.controller.CanChangeOrDelete(), c.change) << c.team << c.active << c.focused;
        EXPECT_EQ(f.controller.CanTransfer(), c.transfer) << c.team << c.active << c.focused;
    }
}

TEST(ResourceViewController, ANewResourceIsFocusedAndEnterOrADoubleClickEditsTheFocusedOne) {
    ResourceViewFixture f;
    f.Add("Ann");
    // A double click on empty space with nothing focused creates a resource.
    f.Answer(Texts("Bob", "bob@example.org"));
    // The point lies below the single row, so it hits no cell. With no row focused the double
    // click means New instead of Edit, and the resource made becomes the focused and only selected
    // row.
    QTest::mouseDClick(f.view.Table()->viewport(), Qt::LeftButton, {}, QPoint(10, 200));
    EXPECT_EQ(f.modes, std::vector<TFrmBaseEdit::EditMode>{TFrmBaseEdit::emNew});
    EXPECT_EQ(f.FocusedName(), "Bob");
    EXPECT_EQ(f.view.SelectedRows(), std::vector<int>{1});

    f.view.FocusRow(0);
    f.Answer(Texts("Ann Lee", "ann@example.org"));
    QTest::keyClick(f.view.Table(), Qt::Key_Return);
    EXPECT_EQ(f.modes.back(), TFrmBaseEdit::emEdit);
    EXPECT_EQ(f.Resources()->GetResource(0)->GetName(), "Ann Lee");
    EXPECT_EQ(f.FocusedName(), "Ann Lee") << "the edited resource keeps the focus";

    // Cancel leaves everything as it was.
    f.Answer(std::nullopt);
    f.controller.ChangeFocusedResource();
    EXPECT_EQ(f.Resources()->GetCount(), 2);
    EXPECT_EQ(f.FocusedName(), "Ann Lee");
}

TEST(ResourceViewController, DeleteAsksWithTheNameAndDeletesTheFocusedRowOnlyWithItsAssignments) {
    ResourceViewFixture f;
    f.Add("Ann");
    ITMResource* bob = f.Add("Bob & Co");
    f.Add("Cy");
    ITMTask* task = f.h.kernel.GetTaskManager()->CreateTask();
    // The assignment is there to check that deleting Bob takes it along: the manager has to hold
    // none at the end.
    f.h.kernel.GetAssignmentManager()->Assign(task, bob);
    f.view.FocusRow(1);
    // SelectRows adds to the focused row, so all three are selected. Delete must go by the focus
    // alone: were it to take the selection, nothing would be left.
    f.view.SelectRows({0, 2});
    ASSERT_EQ(f.view.SelectedRows().size(), 3U);

    f.h.prompter.SetNextAnswer(false);
    f.controller.DeleteFocusedResource();
    EXPECT_EQ(f.Resources()->GetCount(), 3);

    f.h.prompter.SetNextAnswer(true);
    f.controller.DeleteFocusedResource();
    EXPECT_EQ(f.h.prompter.Texts(),
              std::vector<std::string>(2, "Are you sure you want to delete this resource?\n'Bob & Co'"));
    ASSERT_EQ(f.Resources()->GetCount(), 2);
    EXPECT_EQ(f.Resources()->GetResource(0)->GetName(), "Ann");
    EXPECT_EQ(f.Resources()->GetResource(1)->GetName(), "Cy");
    EXPECT_EQ(f.h.kernel.GetAssignmentManager()->GetCount(), 0);
    EXPECT_EQ(f.controller.DataSource().rowCount(), 2);
}

TEST(ResourceViewController, TheViewFollowsNoticesAtOnceWhenIdleAndOnceAtTheEndOfABatch) {
    ResourceViewFixture f;
    f.Add("Ann");
    EXPECT_EQ(f.controller.DataSource().rowCount(), 1);
    int rereads = 0;
    QObject::connect(&f.controller, &TTMResourceViewController::rowsChanged, [&rereads] { ++rereads; });
    {
        // Two additions and one change happen in this block. Their notices take effect when batch
        // is destroyed at the closing brace, and then lead to one reread instead of three.
        ScopedUpdate batch(f.h.kernel);
        f.Add("Bob");
        f.Add("Cy");
        f.Resources()->GetResource(0)->SetName("Ann Lee");
        f.Resources()->NotifyResourceChanged(f.Resources()->GetResource(0));
        EXPECT_EQ(f.controller.DataSource().rowCount(), 1) << "nothing is read inside the batch";
        EXPECT_FALSE(f.view.Table()->updatesEnabled()) << "the view does not paint inside the batch";
    }
    EXPECT_EQ(rereads, 1);
    EXPECT_TRUE(f.view.Table()->updatesEnabled());
    EXPECT_EQ(f.controller.DataSource().rowCount(), 3);
    EXPECT_EQ(f.controller.DataSource().data(f.controller.DataSource().index(0, 0)).toString(),
              QStringLiteral("Ann Lee"));
    f.Resources()->DeleteResource(2);
    EXPECT_EQ(f.controller.DataSource().rowCount(), 2);
}

TEST(ResourceViewController, AClickOnTheEMailCellOpensTheMailLinkAndAClickOnEmptySpaceClearsTheFocus) {
    ResourceViewFixture f;
    f.Add("Ann Mary Lee", "ann@example.org");
    f.Add("Bob", "bob@example.org");
    f.view.show();
    QTreeView& table = *f.view.Table();
    const QRect email = table.visualRect(table.model()->index(0, 1));
    // Item views take mouse events on their viewport, and visualRect is in viewport coordinates,
    // so the click goes there and not to the table itself.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, email.center());
    EXPECT_EQ(f.links, std::vector<QString>{QStringLiteral("mailto:ann@example.org")});
    EXPECT_EQ(f.FocusedName(), "Ann Mary Lee") << "a click on a cell keeps its row";

    const QRect name = table.visualRect(table.model()->index(1, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, name.center());
    EXPECT_EQ(f.links.size(), 1U) << "only the E-Mail column opens the link";
    EXPECT_EQ(f.FocusedName(), "Bob");

    // Five pixels above the lower edge is below the two rows. Clicking there takes away both the
    // focus and the selection.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(5, table.viewport()->height() - 5));
    EXPECT_EQ(f.FocusedName(), "(none)");
    EXPECT_TRUE(f.view.SelectedRows().empty());
}

// Whatever the name holds, the link is a well-formed mailto: URI of the address alone, which the desktop's
// mail program reads back to the very address.
TEST(ResourceViewController, TheMailLinkIsAWellFormedMailtoUriOfTheAddressWhateverTheNameHolds) {
    struct Case {
        const char* name;
        const char* email;
        const char* link;
        const char* address; // what the mail program reads from the link
    };
    // Before the separating @, characters with a meaning in a URI are escaped: % becomes %25, ?
    // becomes %3F, # becomes %23, and an @ inside quotes becomes %40, so one bare @ is left. The +
    // stays. Blanks around the address are trimmed, and of a name followed by an address in angle
    // brackets only the address is used. Letters beyond ASCII are escaped as their UTF-8 bytes.
    const Case cases[] = {
        {"Bob Novak", "bob@example.org", "mailto:bob@example.org", "bob@example.org"},
        {"Novak, Bob <boss> \"B\"", "bob@example.org", "mailto:bob@example.org", "bob@example.org"},
        {"Zo\xC3\xAB M\xC3\xBCller", "zoe@example.org", "mailto:zoe@example.org", "zoe@example.org"},
        {"Ann", "  ann+work@example.org ", "mailto:ann+work@example.org", "ann+work@example.org"},
        {"Ann", "Ann Lee <ann@example.org>", "mailto:ann@example.org", "ann@example.org"},
        {"Cy", "cy%home?x=1#y@example.org", "mailto:cy%25home%3Fx%3D1%23y@example.org", "cy%home?x=1#y@example.org"},
        {"Di", "\"di,lee\"@example.org", "mailto:%22di%2Clee%22@example.org", "\"di,lee\"@example.org"},
        {"Ed", "\"ed@home\"@example.org", "mailto:%22ed%40home%22@example.org", "\"ed@home\"@example.org"},
        {"J\xC3\xBCrgen", "j\xC3\xBCrgen@b\xC3\xBCro.example", "mailto:j%C3%BCrgen@b%C3%BCro.example",
         "j\xC3\xBCrgen@b\xC3\xBCro.example"},
        {"Fay", "fay/x@example.org", "mailto:fay%2Fx@example.org", "fay/x@example.org"},
    };
    ResourceViewFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        const ITMResource* resource = f.Add(c.name, c.email);
        const QString link = TTMResourceViewController::MailLink(*resource);
        EXPECT_EQ(link, QString::fromLatin1(c.link));
        // Strict mode refuses a malformed link, where the tolerant default would repair it and
        // hide the mistake.
        const QUrl url(link, QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
        EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
        // Escapes are undone here: %3F reads as ? again and still belongs to the path, not to a
        // query.
        EXPECT_EQ(url.path(QUrl::FullyDecoded), QString::fromUtf8(c.address));
    }
    // Without an address there is no link at all, not a bare mailto: scheme.
    EXPECT_TRUE(TTMResourceViewController::MailLink(*f.Add("No Mail", "")).isEmpty());
}

TEST(ResourceViewController, SendAndPublishHandTheSelectedResourcesOverOnlyWhenTransfersAreSet) {
    struct Recorder : ToDoListTransfers {
        void SendToDoLists(const std::vector<ITMResource*>& r) override { sent = r; }
        void PublishToDoLists(const std::vector<ITMResource*>& r) override { published = r; }
        std::vector<ITMResource*> sent, published;
    };
    ResourceViewFixture f;
    ITMResource* ann = f.Add("Ann");
    f.Add("Bob");
    ITMResource* cy = f.Add("Cy");
    f.view.FocusRow(2);
    f.view.SelectRows({0});
    f.controller.SendToDoList(); // none set: nothing happens
    Recorder transfers;
    f.controller.SetTransfers(&transfers);
    f.controller.SendToDoList();
    f.controller.PutToDoListToFTP();
    // Cy from row 2 comes before Ann from row 0, so the order handed over is not that of the rows.
    EXPECT_EQ(transfers.sent, (std::vector<ITMResource*>{cy, ann}));
    EXPECT_EQ(transfers.published, transfers.sent);
}

TEST(ResourceGridView, ColumnLayoutsReadBackWhatTheyApplyAndAHiddenColumnKeepsItsWidth) {
    ResourceViewFixture f;
    f.Add("bob");
    f.Add("Ann");
    f.Add("Cy");
    ResourceGridView& view = f.view;
    view.BeginLayoutUpdate();
    // A move shifts the other columns, so each call looks up the position by name again: once
    // Department is at 0, Name is at 1 and Phone at 4.
    view.MoveColumn(view.PositionOfColumn("gridResourceView_Department"), 0);
    view.SetColumnWidth(view.PositionOfColumn("gridResourceView_Phone"), 77);
    view.SetColumnVisible(view.PositionOfColumn("gridResourceView_Phone"), false);
    view.AddSortColumn(view.PositionOfColumn("gridResourceView_Name"), ColumnLayoutTarget::kDescending);
    view.EndLayoutUpdate();

    EXPECT_EQ(view.ColumnName(0), "gridResourceView_Department");
    EXPECT_EQ(view.ColumnName(1), "gridResourceView_Name");
    const int phone = view.PositionOfColumn("gridResourceView_Phone");
    EXPECT_FALSE(view.ColumnVisible(phone));
    EXPECT_EQ(view.ColumnWidth(phone), 77) << "a hidden column is stored with its width, not 0";
    // The pair is the column's position and its direction; 1 is where Name stands after the move.
    EXPECT_EQ(view.SortOrders(), (std::vector<std::pair<int, int>>{{1, ColumnLayoutTarget::kDescending}}));
    // Sorting ignores letter case; the rows keep their resources.
    QTreeView& table = *view.Table();
    // Model columns keep their numbers when the shown order changes, so column 0 is still Name.
    // Descending without regard to case gives Cy, bob, Ann; by plain character codes bob would
    // come first, as small letters follow capitals.
    EXPECT_EQ(table.model()->index(0, 0).data().toString(), QStringLiteral("Cy"));
    EXPECT_EQ(table.model()->index(2, 0).data().toString(), QStringLiteral("Ann"));
    // FocusRow counts in the manager's order: row 1 is Ann, though sorting shows her last.
    view.FocusRow(1);
    EXPECT_EQ(f.FocusedName(), "Ann");

    view.SetColumnVisible(phone, true);
    EXPECT_EQ(view.ColumnWidth(phone), 77);
    view.ClearSorting();
    EXPECT_TRUE(view.SortOrders().empty());
    EXPECT_EQ(table.model()->index(0, 0).data().toString(), QStringLiteral("bob")) << "back in the manager's order";
}

TEST(ResourceGridView, AScreenReaderReadsTheResourcesCellByCellAndTheFootersCount) {
    ResourceViewFixture f;
    f.Add("ann");
    f.Add("bob");
    f.Add("cy");
    f.view.resize(800, 300);
    f.view.show();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(f.view.Table());
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 3);
    QStringList names;
    for (int row = 0; row < 3; ++row) {
        names << table->tableInterface()->cellAt(row, 0)->text(QAccessible::Name);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("ann"), QStringLiteral("bob"), QStringLiteral("cy")}));
    QWidget* footer = f.view.findChild<QWidget*>(QStringLiteral("ResourceGridFooter"));
    ASSERT_NE(footer, nullptr);
    QAccessibleInterface* count = QAccessible::queryAccessibleInterface(footer);
    EXPECT_EQ(count->role(), QAccessible::StaticText);
    EXPECT_EQ(count->text(QAccessible::Name), QStringLiteral("Count: 3"));
    f.Add("dee");
    // The interface obtained before the addition is asked again, so the text must be worked out on
    // each query and not kept from the first.
    EXPECT_EQ(count->text(QAccessible::Name), QStringLiteral("Count: 4")) << "read as it is drawn";
}

TEST(ResourceGridView, TheColumnChooserTicksTheShownColumnsInTheirOrderAndShowsOrHidesThem) {
    ResourceViewFixture f;
    ResourceGridView& view = f.view;
    view.MoveColumn(view.PositionOfColumn("gridResourceView_Department"), 0);
    view.SetColumnVisible(view.PositionOfColumn("gridResourceView_Adress"), false);
    QMenu menu;
    view.SetColumnMenu(&menu);
    // The menu's items are made when it is about to open; emitting the signal fills it without a
    // popup on the screen.
    Q_EMIT menu.aboutToShow();
    QStringList items;
    for (const QAction* action : menu.actions()) {
        items << action->text() + (action->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
    }
    EXPECT_EQ(items, (QStringList{QStringLiteral("Department+"), QStringLiteral("Name+"), QStringLiteral("E-Mail+"),
                                  QStringLiteral("Address-"), QStringLiteral("Phone+"), QStringLiteral("Job Title+"),
                                  QStringLiteral("File Name+")}));
    int modified = 0;
    // Connected after the column calls above, so only changes made through the menu are counted.
    QObject::connect(&view, &ResourceGridView::layoutModified, [&modified] { ++modified; });
    // Item 4 is Phone, which gets hidden, and item 3 is Address, which gets shown; the menu
    // follows the shown order with Department first.
    menu.actions().at(4)->trigger();
    EXPECT_FALSE(view.ColumnVisible(view.PositionOfColumn("gridResourceView_Phone")));
    menu.actions().at(3)->trigger();
    EXPECT_TRUE(view.ColumnVisible(view.PositionOfColumn("gridResourceView_Adress")));
    EXPECT_EQ(modified, 2) << "the column layout is marked changed";
}

} // namespace
} // namespace listora::test
