#include "game/ui/turn_picture.h"

#include "engine/director.h"
#include "engine/drawables.h"

#include <algorithm>

namespace G {

eng::NodePtr createTurnPicture() {
    const eng::Director& d = eng::Director::getInstance();
    const eng::Vec2 origin = d.getVisibleOrigin();
    const eng::Size visible = d.getVisibleSize();
    auto cover = eng::Node::create();
    auto dim = eng::LayerColor::create({20, 30, 70, 235}, visible.width, visible.height);
    dim->setPosition(origin);
    cover->addChild(dim);
    auto phone = eng::Sprite::create("menu/turn/phone.png");
    if (phone && phone->getContentSize().height > 0) {
        // As large as the frame allows: the upright window shows the frame as a band across it.
        const eng::Size s = phone->getContentSize();
        phone->setScale(std::min(visible.height * 0.9f / s.height, visible.width * 0.9f / s.width));
        phone->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        cover->addChild(phone);
    }
    return cover;
}

} // namespace G
