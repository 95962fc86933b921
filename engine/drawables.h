#pragma once
// Colour layer, text label, clipping node and bar progress indicator.
#include "sprite.h"

#include <optional>

namespace eng {

// A filled rectangle of its content size, origin at its position (anchor ignored).
class LayerColor : public Node {
public:
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height);
    LayerColor();
    // A fill that blends evenly from its colour along its bottom edge to `top` along its top
    // edge (a sky), at the layer's opacity.
    void setTopColor(Color3B top) { top_ = top; }
    void draw(Renderer& renderer, const Affine& worldTransform) override;

private:
    std::optional<Color3B> top_;
};

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// TrueType text. Fonts are asked for by name ("Marker Felt", "Helvetica", ...) and mapped to
// installed font files through a table; an unknown name falls back to the default font.
class Label : public Node {
public:
    static std::shared_ptr<Label> create(const std::string& text, const std::string& fontName,
                                         float fontSize, Size dimensions = {},
                                         TextHAlign h = TextHAlign::Center,
                                         TextVAlign v = TextVAlign::Center);
    Label();
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float s);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontName() const { return fontName_; }
    void draw(Renderer& renderer, const Affine& worldTransform) override;
    // Font file used for a font name (for tests and the log).
    static std::string fontFileFor(const std::string& fontName);

private:
    void rebuild();
    std::string text_, fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Center;
    TextVAlign vAlign_ = TextVAlign::Center;
    TexturePtr texture_;
    float builtPixelsPerUnit_ = 0; // the text is redrawn when the screen's density changes
};

// Clips its children to its content rect (0, 0, width, height in its own space). Children are
// added to an inner container whose offset can be set or animated (a scroll view's content).
class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create(Size viewSize);
    ClippingNode();
    Node* getContainer() const { return container_.get(); }
    void setContentOffset(Vec2 offset);
    Vec2 getContentOffset() const;
    // Moves the container to `offset` over `duration` seconds (ease out); a new call replaces
    // a running one.
    void setContentOffsetInDuration(Vec2 offset, float duration);
    void visit(Renderer& renderer, const Affine& parentTransform) override;

private:
    std::shared_ptr<Node> container_;
};

// A picture revealed by a percentage 0..100 (clamped), left to right or bottom to top.
class ProgressTimer : public Node {
public:
    enum class Direction { LeftToRight, BottomToTop };
    static std::shared_ptr<ProgressTimer> create(SpritePtr sprite);
    ProgressTimer();
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void draw(Renderer& renderer, const Affine& worldTransform) override;

private:
    SpritePtr sprite_;
    Direction direction_ = Direction::LeftToRight;
    float percentage_ = 0;
};

} // namespace eng
