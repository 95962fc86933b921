/*
 * Draws a rectangle in one colour, or a vertical gradient when a top colour is set. create()
 * stores the colour as the node's own colour and opacity, and draw() reads back the displayed
 * values, so a parent's fade shows in the fill.
 */
#include "director.h"
#include "drawables.h"
#include "renderer.h"

namespace eng {

std::shared_ptr<LayerColor> LayerColor::create(Color4B color) {
    const Size visible = Director::getInstance().getVisibleSize();
    return create(color, visible.width, visible.height);
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto layer = std::make_shared<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    layer->setContentSize({width, height});
    return layer;
}

LayerColor::LayerColor() {
    setIgnoreAnchorPointForPosition(true);
    // The fill colour is this layer's own paint, not a tint: a label on a blue plate stays
    // white. Fading still reaches the children.
    setCascadeColorEnabled(false);
}

void LayerColor::draw(Renderer& renderer, const Affine& worldTransform) {
    const Size size = getContentSize();
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || size.width <= 0 || size.height <= 0)
        return;
    const Color3B c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, opacity};
    // The top colour takes the displayed opacity but not the displayed tint, so fading dims both
    // ends alike.
    const Color4B top = top_ ? Color4B{top_->r, top_->g, top_->b, opacity} : color;
    // Corners run round from the lower left; texture coordinates stay empty as there is no
    // texture.
    const Vertex quad[4] = {
        {worldTransform.apply({0, 0}), {}, color},
        {worldTransform.apply({size.width, 0}), {}, color},
        {worldTransform.apply({size.width, size.height}), {}, top},
        {worldTransform.apply({0, size.height}), {}, top},
    };
    renderer.drawQuad(nullptr, quad, BlendMode::Alpha);
}

} // namespace eng
