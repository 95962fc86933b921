/*
 * Keeps a canvas child in step with a picture: reset lays the picture whole or clears the canvas,
 * then records what it left, so that an untouched canvas is not laid twice. setupScratch has to
 * come first, because without a canvas reset, layWhole and putAway have no pixels to work on.
 * Touches only store a point and run the painting hook, at once or from the timer.
 */
#include "game/ui/scratch_layer.h"

#include "engine/director.h"
#include "game/core/game_log.h"

#include <cmath>

std::shared_ptr<ScratchLayer> ScratchLayer::create() {
    return std::make_shared<ScratchLayer>();
}

ScratchLayer::ScratchLayer() {
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({});
}

void ScratchLayer::setupScratch(bool withBrush) {
    if (!scratchSprite)
        gameLog("scratch layer (tag %d) has no picture; it stays empty", getTag());
    const eng::Size size = scratchSprite ? scratchSprite->getContentSize() : eng::Size();
    setContentSize(size);
    if (!renderTexture) {
        const eng::TexturePtr picture = scratchSprite ? scratchSprite->getTexture() : nullptr;
        // Rounded, not cut off: a picture 99.6 points wide gets a canvas of 100, not 99.
        renderTexture =
            ScratchCanvas::create(int(std::lround(size.width)), int(std::lround(size.height)),
                                  picture ? picture->density() : 1);
        addChild(renderTexture);
    }
    renderTexture->setPosition(size.width / 2, size.height / 2);
    laid_ = {}; // the picture may lie elsewhere now
    if (withBrush)
        resetBrush(brushSprite);
}

// A 40 x 20 brush at scale 0.5 gives a brushSize of 20 x 10. The mode is read from scratchOut here
// only, so a later change of scratchOut needs another call.
void ScratchLayer::resetBrush(const eng::SpritePtr& brush) {
    brushSprite = brush;
    brushSize = brush ? eng::Size(brush->getContentSize().width * brush->getScaleX(),
                                  brush->getContentSize().height * brush->getScaleY())
                      : eng::Size();
    brushBlend = scratchOut ? BRUSH_MODE_ERASE : BRUSH_MODE_PAINT;
}

ScratchLayer::Laid ScratchLayer::current() const {
    return {renderTexture.get(), scratchSprite.get(), pictureFile, scratchOut,
            renderTexture && renderTexture->getTexture() ? renderTexture->getTexture()->version()
                                                         : 0};
}

void ScratchLayer::reset() {
    if (!renderTexture)
        return;
    // Laying a whole picture at the device's density is the costly part of a scene's entry; a
    // canvas nobody touched since holds it already.
    if (laid_.canvas && current() == laid_)
        return;
    // An earlier lay or putAway may have let go of the picture.
    if (!scratchSprite && !pictureFile.empty())
        scratchSprite = eng::Sprite::create(pictureFile);
    if (scratchOut && scratchSprite)
        layWhole();
    else
        renderTexture->clear();
    // Taken last, since laying moves the canvas's version and may drop scratchSprite; an earlier
    // record would not match on the next reset.
    laid_ = current();
}

void ScratchLayer::layWhole() {
    if (!renderTexture || !scratchSprite)
        return;
    if (!pictureFile.empty()) {
        // A picture nothing else shows becomes the canvas itself rather than being copied
        // into it and let go of: it is not held twice meanwhile.
        scratchSprite.reset();
        // The sprite had to go first, as its own hold on the texture would count as a use.
        eng::TexturePtr picture =
            eng::Director::getInstance().getTextureCache().takeTextureIfUnused(pictureFile);
        if (picture && renderTexture->adopt(picture))
            return;
        // A refused picture is still ours to draw; without one, the file name gives the sprite.
        scratchSprite = picture ? eng::Sprite::createWithTexture(std::move(picture))
                                : eng::Sprite::create(pictureFile);
    }
    const eng::Size size = getContentSize();
    scratchSprite->setPosition(size.width / 2, size.height / 2);
    const eng::Size canvas = renderTexture->getContentSize();
    renderTexture->begin();
    // The origin is the canvas's lower-left corner in the layer. With a 200 x 100 picture on a 120
    // x 80 canvas it is (100, 50) - (60, 40) = (40, 10), so the centres meet.
    renderTexture->drawSprite(*scratchSprite, renderTexture->getPosition() -
                                                  eng::Vec2(canvas.width / 2, canvas.height / 2));
    renderTexture->end();
    letGoOfPicture();
}

// laid_ stays as it was: clearing a drawn canvas changes its version, which makes the next reset
// lay it again.
void ScratchLayer::putAway() {
    if (renderTexture)
        renderTexture->clear();
    letGoOfPicture();
}

// Without a pictureFile the sprite is kept, since it could not be read again.
void ScratchLayer::letGoOfPicture() {
    if (pictureFile.empty() || !scratchSprite)
        return;
    scratchSprite.reset();
    eng::Director::getInstance().getTextureCache().removeTextureIfUnused(pictureFile);
}

float ScratchLayer::getPercentageTransparent(float threshold) {
    // Without a canvas nothing shows.
    return renderTexture ? renderTexture->transparentShare(threshold) : 1.0f;
}

void ScratchLayer::paintNow() {
    if (doScratch)
        doScratch(*this);
}

void ScratchLayer::tick() {
    if (SCRATCH_ON_TICK && scratchBegan)
        paintNow();
}

void ScratchLayer::onEnter() {
    gameLog("register scratch tick callback for layer tag %d", getTag());
    // The handle keeps a second onEnter from scheduling twice. The callback captures this, so
    // onExit has to unschedule it.
    if (SCRATCH_ON_TICK && scheduleTickHandle.empty()) {
        scheduleTickHandle = "scratch tick";
        schedule([this](float) { tick(); }, 0, scheduleTickHandle);
    }
    Layer::onEnter();
}

void ScratchLayer::onExit() {
    gameLog("unregister scratch tick callback for layer tag %d", getTag());
    if (SCRATCH_ON_TICK && !scheduleTickHandle.empty()) {
        unschedule(scheduleTickHandle);
        scheduleTickHandle.clear();
    }
    Layer::onExit();
}

bool ScratchLayer::onTouchBegan(float x, float y) {
    scratchBegan = true;
    // Stored before the hook runs, which paints at this point.
    scratchPoint = convertToNodeSpace({x, y});
    if (!SCRATCH_ON_TICK)
        paintNow();
    return Layer::onTouchBegan(x, y);
}

void ScratchLayer::onTouchMoved(float x, float y) {
    scratchPoint = convertToNodeSpace({x, y});
    if (!SCRATCH_ON_TICK)
        paintNow();
    Layer::onTouchMoved(x, y);
}

void ScratchLayer::onTouchEnded(float x, float y) {
    scratchBegan = false;
    Layer::onTouchEnded(x, y);
}
