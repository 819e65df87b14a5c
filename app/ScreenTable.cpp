// The one place that knows every screen: screens themselves only name destinations.
#include "app/ScreenTable.h"

#include "screens/check_mode/DetailScene.h"
#include "screens/menu/MenuScene.h"
#include "screens/settings/InfoScene.h"
#include "screens/settings/Setting.h"
#include "screens/test_mode/TestScene.h"
#include "screens/top/StartScene.h"
#include "screens/weak/ListScene.h"

// Enters the address of each screen's createScene under its destination, so filling the table
// builds no scene.
void fillScreenTable(Navigation& table) {
    // Has to come before the entries below, which it would otherwise wipe.
    table.clear();
    table.set(Destination::Top, &StartScene::createScene);
    table.set(Destination::Menu, &MenuScene::createScene);
    table.set(Destination::Test, &TestScene::createScene);
    table.set(Destination::Setting, &Setting::createScene);
    table.set(Destination::Info, &InfoScene::createScene);
    table.set(Destination::List, &ListScene::createScene);
    // The names differ here: asking Navigation to make Destination::Check yields the scene holding
    // a DetailScene.
    table.set(Destination::Check, &DetailScene::createScene);
}
