// The settings screen: clearing all records of one subject after a confirmation, the background music
// switch, three links to the publisher's pages, the records backup (export, import after a confirmation,
// undo of the last import), and the way back to the top screen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/RecordsBackup.h"
#include "content/SubjectData.h"
#include "platform/engine/Layer.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "screens/common/ModalLayerDelegate.h"

class Setting : public engine::Layer, public ModalLayerDelegate {
public:
    // Tags: the reset rows are the subjects 1 to 4; the switch picture and the three link rows. The switch
    // and the report row's menu both carry 5, as the screen has always tagged them: the switch is added
    // first, so a lookup by tag finds it, and childByTag checks that it is a sprite.
    static constexpr int kSwitchTag = 5;
    static constexpr int kSiteTag = 4;
    static constexpr int kReportTag = 5;
    static constexpr int kSocialTag = 6;
    // The backup rows, and the message that says what an export or import did.
    static constexpr int kExportTag = 7;
    static constexpr int kImportTag = 8;
    static constexpr int kUndoTag = 9;
    static constexpr int kMessageTag = 10;
    // How long a message stays, in seconds.
    static constexpr float kMessageSeconds = 5.0f;
    // Z-order of the confirmation dialog.
    static constexpr int kDialogZ = 1000;

    // A new scene holding one settings screen; null when the layer cannot be built.
    static std::shared_ptr<engine::Scene> createScene();
    bool init();

    // A reset row builder and a link row builder: a grey text item at (x, y), anchored at its left middle,
    // in its own menu with `tag`, and a separator under it.
    void makeResetBtn(int x, int y, std::string_view text, float fontSize, int tag, bool separated = true);
    void makeNewButton(int x, int y, std::string_view text, float fontSize, int tag);

    // A reset row: asks "記録を消しますか？" in a dialog and remembers the subject.
    void reset(engine::MenuItem* item);
    // A link row: opens the publisher's page of the row's tag in the browser.
    void newBtnPressed(engine::MenuItem* item);
    // The music row: flips "bgmOff" and the switch picture.
    void skip(engine::MenuItem* item);
    // The back button: to the top screen.
    void back(engine::MenuItem* item);
    // The backup rows: export every record through the host; ask the host for a file to import (it arrives
    // as a picked or dropped file, taken on the next frame); put back the records the last import replaced.
    void exportRecords(engine::MenuItem* item);
    void importRecords(engine::MenuItem* item);
    void undoImport(engine::MenuItem* item);
    // A file handed to the app: a refused one says why; a valid one asks "記録を置き換えますか？".
    void offerImport(const std::string& name, const std::string& bytes, const std::string& error);
    // The dialog's yes: replaces the records with the offered backup, or clears every record of the
    // remembered subject.
    void result() override;

    // Subject of the reset row last pressed (0 before any).
    int resetSubject() const { return resetSubject_; }
    std::string typeName() const override { return "Setting"; }

private:
    struct Row {
        engine::Node* menu = nullptr;
        engine::Node* separator = nullptr;
    };
    // A row's label at (x, y) and, when `separated`, the line under it.
    Row makeRow(int x, int y, std::string_view text, float fontSize, int tag, engine::MenuItem::Callback cb,
                bool separated = true);
    engine::Node* addSeparator(float y);
    void openDialog(std::string_view text);
    // Shows `text` over the screen for a while (and to screen readers).
    void showMessage(const std::string& text);
    // The undo row is there while an import can be undone; the switch follows "bgmOff".
    void refreshRecords();
    void takeIncoming();
    // A heading in the bold font at (x, y), anchored at its left middle; returns its y.
    float addHeading(std::string_view text, float x, float y);

    float scaleFactor_ = 1.0f;  // the screen scale s, from "setting_back.png"
    float pitch_ = 22.0f;       // points between rows: the least touch area, or what the height holds
    std::shared_ptr<SubjectData> subjectData_;
    int resetSubject_ = 0;
    std::optional<backup::Backup> offered_;  // the backup the open dialog asks about
    Row undo_;
};
