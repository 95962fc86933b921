/*
 * Builds the whole gallery in one call to create() and wires its parts together with lambdas. The
 * pictures are registered first, because the sprites made afterwards load them by name. Touches on
 * tools paint into the mud or foam layer and then call a shared callback that measures both layers
 * again and rewrites the progress label. The handlers share one State object, which they keep
 * alive through their captures, while it refers to the nodes only weakly. Touch priorities decide
 * who is offered a touch first: the check list at 1000, the shelf at 10, the buttons at 5.
 */
#include "game/ui/gallery_scene.h"

#include "engine/director.h"
#include "engine/drawables.h"
#include "game/core/device_profile.h"
#include "game/ui/bench_layer.h"
#include "game/ui/brush_painter.h"
#include "game/ui/check_list.h"
#include "game/ui/gallery_pictures.h"
#include "game/ui/scratch_layer.h"
#include "game/ui/star_drop.h"

#include <cstdio>
#include <functional>
#include <string>

namespace gallery_scene {

namespace {

namespace pics = gallery_pictures;

constexpr eng::Color4B kRed{232, 64, 56, 255}, kBlue{60, 130, 230, 255}, kYellow{250, 200, 40, 255},
    kGreen{70, 190, 90, 255}, kPaper{255, 250, 235, 255}, kGrey{70, 70, 80, 255};

// Every picture the gallery shows, drawn here unless the generated art is there.
void providePictures() {
    // Each picture is drawn before provide() is asked, so the drawing cost is paid even when the
    // name is already taken.
    pics::provide("gallery/car.png", pics::plate(420, 220, kRed, 70));
    pics::provide("gallery/wheel.png", pics::disc(96, kGrey));
    pics::provide("gallery/mud.png", pics::mud(400, 200));
    pics::provide("gallery/foam.png", pics::foam(400, 200));
    pics::provide("gallery/brush-large.png", pics::softDot(90));
    pics::provide("gallery/brush-small.png", pics::softDot(44));
    pics::provide("gallery/sponge.png", pics::plate(110, 70, kYellow, 22));
    pics::provide("gallery/foam-bottle.png", pics::plate(60, 110, kBlue, 18));
    pics::provide("gallery/brush.png", pics::plate(50, 110, kGreen, 14));
    pics::provide("gallery/shadow.png", pics::shadow(110, 26));
    pics::provide("gallery/shelf.png", pics::plate(380, 150, {150, 100, 60, 255}, 24));
    pics::provide("gallery/button.png", pics::plate(150, 64, kBlue, 26));
    pics::provide("spa/toolbox/list/list1.png", pics::plate(520, 600, kPaper, 40));
    pics::provide("spa/toolbox/list/1-bk.png", pics::tick(60));
    pics::provide("menu/close-small.png", pics::disc(70, kRed));
    pics::provide("characters/role/flower/0.png", pics::disc(30, {200, 200, 200, 255}, 3));
    const eng::Color4B flowers[] = {kRed, kBlue, kGreen, kYellow, {200, 90, 220, 255}};
    // File numbers start at 1 and the array at 0, hence kind - 1; the loop's limit must match the
    // number of colours. The grey 0.png is provided separately above.
    for (int kind = 1; kind <= 5; ++kind)
        pics::provide("characters/role/flower/" + std::to_string(kind) + ".png",
                      pics::disc(30, flowers[kind - 1], 3));
}

std::shared_ptr<eng::Label> label(const std::string& text, float size) {
    auto l = eng::Label::create(text, "Marker Felt", size);
    l->setColor({28, 40, 110});
    return l;
}

ScratchLayerPtr scratchLayer(const std::string& image, bool scratchOut, eng::Vec2 centre) {
    auto layer = ScratchLayer::create();
    // The mode and the sprite are set before setupScratch() and reset(), so the layer is ready to
    // be measured as soon as this function returns.
    layer->scratchOut = scratchOut;
    layer->scratchSprite = eng::Sprite::create(image);
    layer->setupScratch();
    layer->reset();
    layer->setPosition(centre);
    return layer;
}

// The tool rubs (erase) or paints the layer under its tool point while it is held.
void scrubWith(ToolLayer& tool, const ScratchLayerPtr& layer, BrushMode mode,
               const std::string& brush, uint8_t opacity, std::function<void()> changed) {
    // A shared slot holding the painter of the current touch. The three handlers below capture the
    // same slot: the first fills it, the second paints with it, the third empties it.
    auto painter = std::make_shared<BrushPainterPtr>();
    // The tool's handlers hold the layer weakly, so a tool does not keep a removed layer alive.
    std::weak_ptr<eng::Node> weakLayer = layer->weak();
    // Each touch gets a new painter. The erase mode set here is replaced by the tool's own mode
    // before each stroke.
    tool.addTouchBeganAction([painter, brush, opacity](ToolLayer&, float, float) {
        *painter = BrushPainter::create(eng::Sprite::create(brush));
        (*painter)->currentBrush()->setOpacity(opacity);
        (*painter)->setMode(BRUSH_MODE_ERASE, false);
    });
    tool.addTouchMovedAction([painter, weakLayer, mode, changed](ToolLayer& t, float, float) {
        auto target = std::static_pointer_cast<ScratchLayer>(weakLayer.lock());
        // Nothing is painted when no touch has begun, when the layer or its render texture is
        // gone, or when the tool has no tool point.
        if (!*painter || !target || !target->renderTexture || !t.toolPoint)
            return;
        (*painter)->setMode(mode, false);
        (*painter)->paintAt(target->scratchSprite.get(), *target->renderTexture, *t.toolPoint);
        changed();
    });
    // The painter is disposed of before its slot is emptied. The progress is refreshed even when
    // there was no painter to end.
    tool.addTouchEndedAction([painter, changed](ToolLayer&, float, float) {
        if (*painter)
            (*painter)->dispose();
        painter->reset();
        changed();
    });
}

std::shared_ptr<ButtonLayer> button(const std::string& text, eng::Vec2 centre,
                                    std::function<void()> click) {
    auto b = ButtonLayer::create("gallery/button.png");
    b->setPosition(centre);
    b->touchSound = "sfx/common/menu-item-click.mp3";
    // The click callback needs no button, so the argument is dropped here.
    b->clickHandler = [click = std::move(click)](ButtonLayer&) { click(); };
    auto caption = label(text, 26);
    caption->setColor({255, 255, 255});
    // The caption is a child of the button, so its position counts from the button's own corner;
    // half the size is the middle.
    const eng::Size s = b->getContentSize();
    caption->setPosition(s.width / 2, s.height / 2);
    b->addChild(caption, 5);
    return b;
}

// Gallery state shared by the handlers, owned by the root layer's lifetime through captures.
struct State {
    // Weak, because handlers stored on nodes own this State and strong pointers back to nodes
    // would keep them alive. Each use has to lock the pointer and cope with a node that is gone.
    std::weak_ptr<eng::Node> mud, foam, progress, list, marks;
    float mudStart = 0; // share of the mud picture that is clear from the start
    float foamFull = 0; // share that stays clear when the foam is fully spread
    int nextTask = 1;
    bool starsDone = false;

    void showProgress() const {
        // The static casts rely on create() storing exactly these types in the fields.
        auto m = std::static_pointer_cast<ScratchLayer>(mud.lock());
        auto f = std::static_pointer_cast<ScratchLayer>(foam.lock());
        auto l = std::static_pointer_cast<eng::Label>(progress.lock());
        if (!m || !f || !l)
            return;
        // Rescales the clear share so that the starting picture counts as 0 and a fully clear one
        // as 1. With mudStart = 0.4, a share of 0.7 gives 0.3 / 0.6, shown as 50%. mudStart must
        // be below 1.
        const float cleared = (m->getPercentageTransparent() - mudStart) / (1 - mudStart);
        // Foam runs the other way: the covered share is measured against the most the picture can
        // cover. With foamFull = 0.4, a clear share of 0.7 also gives 50%.
        const float spread = (1 - f->getPercentageTransparent()) / (1 - foamFull);
        char text[96];
        // The clamp keeps small measuring errors within 0 to 100, and the cast cuts the fraction,
        // so 99.6 shows as 99. The longest text has 35 characters and fits the buffer easily.
        std::snprintf(text, sizeof text, "mud cleared %d%%   foam spread %d%%",
                      int(std::clamp(cleared, 0.0f, 1.0f) * 100),
                      int(std::clamp(spread, 0.0f, 1.0f) * 100));
        l->setString(text);
    }
};

} // namespace

eng::ScenePtr create() {
    providePictures();
    eng::Director& director = eng::Director::getInstance();
    const eng::Size view = director.getVisibleSize();
    const eng::Vec2 origin = director.getVisibleOrigin();
    // Turns a place in the visible area into a scene position. It captures locals by reference, so
    // it must not be stored in a handler that outlives create().
    const auto at = [&](float x, float y) { return origin + eng::Vec2(x, y); };

    auto scene = eng::Scene::create();
    auto root = Layer::create();
    root->setPosition(0, 0);
    scene->addChild(root, 0, TAG_ROOT);
    root->addChild(eng::LayerColor::create({180, 225, 250, 255}, view.width, view.height), -10);
    auto title = label("Widget gallery", 40);
    title->setPosition(at(view.width / 2, view.height - 36));
    root->addChild(title, 5);

    // The car with its dirt and its foam.
    const eng::Vec2 carCentre = at(view.width / 2 + 60, view.height / 2 + 40);
    auto car = SpriteLayer::create("gallery/car.png");
    car->setPosition(carCentre);
    // On the drawn 420 pixel wide body the wheels sit at x = 90 and x = 330, with their centres on
    // its lower edge.
    for (float dx : {-120.f, 120.f}) {
        auto wheel = eng::Sprite::create("gallery/wheel.png");
        wheel->setPosition(car->getContentSize().width / 2 + dx, 0);
        car->addChild(wheel, -1);
    }
    root->addChild(car, 1, TAG_CAR);
    // The mud, the foam and the car share one centre and are stacked by z order: car 1, mud 2,
    // foam 3.
    auto mud = scratchLayer("gallery/mud.png", true, carCentre);
    root->addChild(mud, 2, TAG_MUD);
    auto foam = scratchLayer("gallery/foam.png", false, carCentre);
    root->addChild(foam, 3, TAG_FOAM);

    auto state = std::make_shared<State>();
    state->mud = mud;
    state->foam = foam;
    // Has to be read before any rubbing, since it is the zero point of the progress.
    state->mudStart = mud->getPercentageTransparent();
    {
        // The foam picture's own clear share, measured on a scratch-out copy of it.
        auto full = scratchLayer("gallery/foam.png", true, {});
        // The copy is not added to the scene and is released at the end of this block; only its
        // measured share is kept.
        state->foamFull = full->getPercentageTransparent();
    }
    auto progress = label("", 28);
    progress->setPosition(at(view.width / 2 + 60, 190));
    root->addChild(progress, 5, TAG_PROGRESS);
    // showProgress() returns early unless mud, foam and label are all set, so the label is stored
    // before the first call.
    state->progress = progress;
    state->showProgress();
    // Captures the State by shared pointer, which keeps it alive in the handlers after create()
    // returns.
    const auto changed = [state] { state->showProgress(); };

    // The shelf: two pages of tools; pull a tool upwards to take it off the shelf.
    auto shelfPicture = SpriteLayer::create("gallery/shelf.png");
    shelfPicture->setPosition(at(210, 95));
    root->addChild(shelfPicture, 4);
    auto shelf = BenchLayer::create(380, 150, 2);
    shelf->setPosition(at(210, 95));
    root->addChild(shelf, 6, TAG_SHELF);
    // The priority is set before the shelf joins the list, because joining places it by its
    // priority at that moment.
    shelf->setTouchPriority(10);
    root->addToTouchResponders(shelf);
    auto sponge = ToolLayer::create("gallery/sponge.png");
    scrubWith(*sponge, mud, BRUSH_MODE_ERASE, "gallery/brush-large.png", 230, changed);
    shelf->addTool(sponge, TAG_SPONGE, 1, 40, 45, 2, "gallery/shadow.png", 45, 25);
    auto bottle = ToolLayer::create("gallery/foam-bottle.png");
    scrubWith(*bottle, foam, BRUSH_MODE_PAINT, "gallery/brush-large.png", 255, changed);
    shelf->addTool(bottle, TAG_FOAM_BOTTLE, 1, 250, 25, 2, "gallery/shadow.png", 230, 15);
    auto brush = ToolLayer::create("gallery/brush.png");
    scrubWith(*brush, mud, BRUSH_MODE_ERASE, "gallery/brush-small.png", 255, changed);
    shelf->addTool(brush, TAG_BRUSH, 2, 165, 25, 2, "gallery/shadow.png", 140, 15);
    // The shelf shows its held tools beyond its edges, so the gallery shows only the tools of
    // the page in view.
    const auto showPage = [](BenchLayer& bench, int page) {
        // Pages and tools both count from 1; the inner loop ends at the first number for which
        // getTool() returns null.
        for (int p = 1; p <= bench.pages; ++p)
            for (int i = 1; auto tool = bench.getTool(p, i); ++i) {
                tool->setVisible(p == page);
                bench.toggleToolShadow(tool->getTag(), p == page);
            }
    };
    // No paging has happened yet, so the first page has to be applied by hand.
    showPage(*shelf, 1);
    // The cast holds because this handler is set on a BenchLayer and on nothing else here.
    shelf->onPagingDone = [showPage](ScrollLayer& s, int page, int) {
        showPage(static_cast<BenchLayer&>(s), page);
    };
    auto hint = label("swipe the shelf, pull a tool up", 20);
    hint->setPosition(at(210, 185));
    root->addChild(hint, 5);

    // Star marks, one of each kind.
    auto marks = Layer::create();
    marks->setContentSize({170, 40});
    marks->setPosition(at(30, view.height - 120));
    // Marks stand 34 apart, at x = 0, 34, 68, 102 and 136, with tags 101 to 105.
    for (int kind = 1; kind <= 5; ++kind) {
        auto mark = StarDrop::create(kind);
        mark->setPosition(34.0f * float(kind - 1), 0);
        marks->addChild(mark, 10, 100 + kind);
    }
    root->addChild(marks, 5, TAG_MARKS);
    state->marks = marks;

    // The check list of twelve tasks, waiting off the right edge.
    CheckListDescriptor d{.bgImage = "spa/toolbox/list/list1.png",
                          .closeImage = "menu/close-small.png",
                          .closeX = 0,
                          .closeY = 540,
                          .checkImage = "spa/toolbox/list/1-bk.png"};
    // The outer loop is the column, so the first six points run down the left column and the next
    // six down the right one.
    for (float x : {150.f, 354.f})
        for (float y : {465.f, 386.f, 305.f, 224.f, 145.f, 65.f})
            d.checkXY.push_back({x, y});
    auto list = CheckList::create(d);
    list->setScale(G::iOSValue(0.8f, 0.8f, 1.0f));
    // A full list width beyond the canvas edge, so that no part of the list shows before it is
    // opened.
    list->setPosition(G::canvasSize.width + list->getContentSize().width, G::canvasSize.height / 2);
    root->addChild(list, 20, TAG_CHECK_LIST);
    list->setTouchPriority(1000);
    root->addToTouchResponders(list);
    state->list = list;

    // The buttons down the right edge.
    const float bx = view.width - 95;
    // Wraps a list action so that a press does nothing once the list is gone. The action is copied
    // into the handler, so it can outlive this scope.
    const auto withList = [state](auto fn) {
        return [state, fn] {
            if (auto l = std::static_pointer_cast<CheckList>(state->list.lock()))
                fn(*l);
        };
    };
    const std::pair<int, std::shared_ptr<ButtonLayer>> buttons[] = {
        {TAG_LIST_BUTTON,
         button("List", at(bx, view.height - 120), withList([](CheckList& l) { l.show(); }))},
        {TAG_TICK_BUTTON, button("Tick", at(bx, view.height - 200), withList([state](CheckList& l) {
                                     // Ticks first, then moves on. With 12 checks, task 11 leads
                                     // to 12 and task 12 wraps to 1; checkCount must not be 0.
                                     l.done(state->nextTask);
                                     state->nextTask = state->nextTask % l.checkCount + 1;
                                 }))},
        {TAG_RESET_BUTTON,
         button("Reset", at(bx, view.height - 280),
                [state, changed] {
                    // Both layers are reset before changed() runs at the end, so the label shows
                    // the restored state instead of the old one.
                    for (const auto& weak : {state->mud, state->foam})
                        if (auto layer = std::static_pointer_cast<ScratchLayer>(weak.lock()))
                            layer->reset();
                    if (auto l = std::static_pointer_cast<CheckList>(state->list.lock()))
                        l->resetAll();
                    state->nextTask = 1;
                    changed();
                })},
        {TAG_STARS_BUTTON, button("Stars", at(bx, view.height - 360),
                                  [state] {
                                      // Flipped before the loop, which then brings each mark to
                                      // the new state. Children that are not star marks are
                                      // skipped by the dynamic cast.
                                      state->starsDone = !state->starsDone;
                                      if (auto row = state->marks.lock())
                                          for (const auto& mark : row->getChildren())
                                              if (auto* star = dynamic_cast<StarDrop*>(mark.get()))
                                                  state->starsDone ? star->done() : star->reset();
                                  })},
    };
    for (const auto& [tag, b] : buttons) {
        root->addChild(b, 7, tag);
        b->setTouchPriority(5);
        root->addToTouchResponders(b);
    }

    // The root is not running yet, so this only records the wish; onEnter() connects it to the
    // scene later.
    root->enableTouchDispatching(true);
    return scene;
}

} // namespace gallery_scene
