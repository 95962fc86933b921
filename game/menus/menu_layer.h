#pragma once
// The expanding menu in the top-right corner of a scene: a toggle that slides a row of buttons
// out to the left and a column out downwards, and fixed buttons that stay where they are
// (check list, forward, backward, more games). The layer covers the screen but takes a touch
// only where one of its buttons is hit.
#include "game/ui/layer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Scene;
}
class ButtonLayer;

class MenuLayer : public Layer {
public:
    // Button types: each is the button's tag and picks its handler.
    static constexpr int typeForward = 10;
    static constexpr int typeBackward = 11;
    static constexpr int typeMenu = 12;
    static constexpr int typeSound = 13;
    static constexpr int typeReset = 14;
    static constexpr int typeCamera = 15;
    static constexpr int typeRateUs = 16;
    static constexpr int typeMorePage = 17;
    static constexpr int typeHome = 19;
    static constexpr int typeCheckList = 20;

    // This menu's placement and click sound; a menu builder sets them before adding buttons.
    eng::Vec2 topRightOffset{4, 11};
    eng::Vec2 moreGameRightOffset{3, 11};
    std::string defaultClickSound = "sfx/common/menu-item-click.mp3";

    using SceneFactory = std::function<std::shared_ptr<eng::Scene>()>;
    using Handler = std::function<void()>;

    // A new menu; `attributes` then sets any field (targets, picture layer, handlers).
    static std::shared_ptr<MenuLayer>
    create(const std::function<void(MenuLayer&)>& attributes = {});
    MenuLayer();

    bool isExpanded = false;
    float menuExpandSpeed = 0.5f;
    // Minimum click interval of the buttons that leave the menu open.
    float defaultClickInterval = 0.5f;
    float hButtonPadding = 9;
    float vButtonPadding = 9;
    // Whether the banner hides while one of the menu's popups is up.
    bool needHideBannerAdOnPopup = true;
    // Scenes on the stack when going home; all but one are popped first.
    int sceneStackDepth = 1;
    std::vector<int> hButtonTags, vButtonTags;
    int hFixedButtons = 0, vFixedButtons = 0;
    SceneFactory nextSceneCreateFunc, previousSceneCreateFunc, homeSceneCreateFunc;
    // The pictures the home scene shows: the loading screen on the way there decodes them
    // with its own, so the home scene's first frames decode none.
    std::function<std::vector<std::string>()> homeScenePictures;
    // What the camera button takes a picture of.
    std::weak_ptr<eng::Node> screenshotLayer;
    // Asked when the player confirms going home: how many seconds the scene's farewell lasts.
    std::function<float()> delayGotoHome;
    // The scene's one way out with bubbles: the bubble loop plays for `seconds`, then it stops
    // and `leave` runs. While a farewell is under way nothing starts another (false).
    bool startFarewell(float seconds, std::function<void()> leave);
    bool isLeaving() const { return leaving_; }

    // Handlers by button type; the owner may replace any of them.
    Handler onMenu, onSound, onForward, onBackward, onHome, onScreenshot, onRateUs, onReset,
        onCheckList;

    // Where each button goes, kept by its tag.
    struct ButtonPlace {
        bool closeMenuAfterClick = true;
        bool isFixed = false;
        eng::Vec2 closePosition, expandPosition;
    };
    std::map<int, ButtonPlace> buttonPlaces;

    // A button of the given type ("" for no selected sprite or the default click sound).
    LayerPtr addButton(int type, const std::string& normal, const std::string& selected,
                       const std::string& clickSound, bool closeMenuAfterClick = true,
                       bool isFixed = false);
    // A button of the row that slides out to the left / of the column that slides down.
    LayerPtr addHButton(int type, const std::string& normal, const std::string& selected,
                        const std::string& clickSound, bool closeMenuAfterClick = true,
                        bool isFixed = false);
    LayerPtr addVButton(int type, const std::string& normal, const std::string& selected,
                        const std::string& clickSound, bool closeMenuAfterClick = true,
                        bool isFixed = false);
    // The toggle, forward, backward or check-list button, fixed in its corner.
    LayerPtr addMetaButton(int type, const std::string& normal, const std::string& selected,
                           const std::string& clickSound, bool closeMenuAfterClick = true);

    void expandMenu(bool animated);
    void closeMenu(bool animated);

    // Shrinks the menu about the screen's centre, widened so that its buttons, kept to the top
    // right corner, stand as far from the corner as they do on the class's own screen
    // (`ownWidth` wide) whatever the screen's width.
    void shrinkAboutCentre(float scale, float ownWidth);

    // Presents a popup over the menu's scene through the game's popup presenter.
    void showPopup(const std::function<LayerPtr(std::function<void()> close)>& create);

private:
    void installDefaultHandlers();
    void runHandler(int type);
    LayerPtr addRowButton(bool horizontal, int type, const std::string& normal,
                          const std::string& selected, const std::string& clickSound,
                          bool closeMenuAfterClick, bool isFixed);
    void moveButton(Layer& button, eng::Vec2 to, bool expanding, bool animated);
    void goHome();
    ButtonLayer* toggle() const;

    bool leaving_ = false;
};
