/*
 * Runs a print from film to finished sheet. OnItemDragged takes a film's picture index and trashes
 * the film object; CheckMachineReady then combines that index with the sheet on the tray. A tap
 * leads through StartMachine to ConsumeFilm, which gives the sheet its picture at once while the
 * film sprite slides out. m_isBusy turns away taps and new films until the slide's follow-up
 * clears it. The animations advance in UpdateComponent, so a run cannot finish without it, unless
 * there is no film sprite to slide.
 */
#include "props/home/zov_photo_machine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/home/home_services.h"
#include "props/home/zov_film_photo.h"
#include "props/home/zov_paper_photo.h"
#include "props/home/zov_paper_photo_surface.h"

QLLBY_REGISTER_COMPONENT(ZovPhotoMachine);

void ZovPhotoMachineSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_filmIndex); }

ZovPhotoMachine::ZovPhotoMachine() = default;
ZovPhotoMachine::~ZovPhotoMachine() = default;

void ZovPhotoMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tapButton, m_machineLight, m_insertedFilmObj, m_paperPhotoSurface, m_indicatorLight, m_buttonSound,
                 m_consumeSound);
}

// Replaces whatever this motion was doing: the former interpolation and its follow-up are dropped
// without the follow-up being called.
void ZovPhotoMachine::Motion::Start(float from, float to, float duration, std::function<void(float)> onLerp,
                                    std::function<void()> after) {
    inter = std::make_unique<InterpolationFloat>(from, to, duration);
    then = std::move(after);
    ended = false;
    inter->OnLerp = std::move(onLerp);
    // Only raises a flag, so Run can free the interpolation after its own call has returned. The
    // lambda holds this Motion's address, so a Motion must not be moved or copied while it runs.
    inter->OnDone = [this] { ended = true; };
}

void ZovPhotoMachine::Motion::Run(float dt) {
    if (!inter) return;
    inter->Run(dt);
    if (!ended) return;
    ended = false;
    // The flag and the interpolation are cleared before the follow-up, which may call Start on
    // this same motion and must find its new state kept.
    inter.reset();
    // Moved into a local so that a Start from inside the follow-up can assign a new one without
    // destroying the function being run.
    if (auto after = std::move(then)) after();
}

void ZovPhotoMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_gameController = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Gives the tray its way back, so landings and drags there reach CheckMachineReady.
    if (ZovPaperPhotoSurface* tray = m_paperPhotoSurface.Get()) tray->SetController(this);
    // Has to exist before CheckMachineReady below, which plays the indicator tweens through it.
    m_tweener = std::make_unique<CTweenChainer>();
    if (platform::Node* indicator = m_indicatorLight.Get()) m_tweener->Add(indicator, false);
    CheckMachineReady();
}

void ZovPhotoMachine::UpdateComponent(float dt) {
    m_interAlpha.Run(dt);
    m_interAxis.Run(dt);
    m_interScale.Run(dt);
    if (m_tweener) m_tweener->Update(dt);
}

void ZovPhotoMachine::SetCanStartMachine(bool value) {
    // Stored before the tweener test, so the permission holds even when there is no tweener to
    // show it.
    m_canStartMachine = value;
    if (!m_tweener) return;
    if (value) {
        m_tweener->PlayExistingTween("tw_indicator_on");
        return;
    }
    // Ends the "on" tween first, so the two do not work on the indicator together.
    if (m_tweener->IsTweenPlaying("tw_indicator_on")) m_tweener->StopTween("tw_indicator_on");
    m_tweener->PlayExistingTween("tw_indicator_off");
}

void ZovPhotoMachine::CheckMachineReady() {
    ZovPaperPhotoSurface* tray = m_paperPhotoSurface.Get();
    ZovPaperPhoto* sheet = tray ? tray->StickedPaperPhoto() : nullptr;
    // Index 0 is a valid picture, hence the test for >= 0. A missing tray, a missing sheet or a
    // sheet past stage 0 keeps the machine from starting.
    SetCanStartMachine(m_filmIndex >= 0 && sheet && sheet->Stage == 0);
}

void ZovPhotoMachine::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    // A film arriving while the last one slides out waits until the run has ended.
    if (m_filmIndex != -1 || m_isBusy) return;
    if (home::PartName(colliderData.collidedPart2.Get()) != kPartName) return;
    if (!home::MoverIs(colliderData, ObjectType::CameraFilm)) return;
    ZovObject* filmObj = home::MoverOf(colliderData);
    auto* film = home::ComponentOf<ZovFilmPhoto>(filmObj);
    if (!film) return;
    // The picture index is all the machine keeps of the film, and it is read before the object
    // goes to the trash.
    InsertFilm(film->m_filmIndex);
    home::Trash(m_gameController.Get(), filmObj);
    filmObj->PuffInto.emplace_back();
}

void ZovPhotoMachine::InsertFilm(int index) {
    m_filmIndex = index;
    // Puts the sprite at the entry point, from where it slides from 0.5 to 0 while fading in.
    SetFilmX(kFilmInX);
    AnimateAlphaFilm(255, true);
    AnimateXAxisFilm(0, {});
    // Inserting does not set m_isBusy, so with a sheet in place the machine can be started while
    // the film is still sliding in.
    CheckMachineReady();
}

void ZovPhotoMachine::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* button = m_tapButton.Get();
    if (m_isBusy || !button || !pressedCol2D || button->Collider2D() != pressedCol2D) return;
    StartMachine();
}

void ZovPhotoMachine::StartMachine() {
    if (!m_canStartMachine) return;
    // Withdrawn before the run begins, which turns the indicator off and makes a repeated call
    // return above.
    SetCanStartMachine(false);
    // Must come before ConsumeFilm: with no film sprite the follow-up runs at once and clears the
    // flag, and setting it afterwards would leave the machine busy for good.
    m_isBusy = true;
    AnimateLight(1);
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_buttonSound);
    ConsumeFilm();
}

void ZovPhotoMachine::ConsumeFilm() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_consumeSound);
    ZovPaperPhotoSurface* tray = m_paperPhotoSurface.Get();
    // Kept as a Ref and looked up again in the follow-up, since the sheet may be gone when the
    // slide ends.
    const platform::Ref<ZovPaperPhoto> sheet(tray ? tray->StickedPaperPhoto() : nullptr);
    if (ZovPaperPhoto* s = sheet.Get()) {
        // The sheet is held in place for the whole run; the follow-up releases it.
        s->DisableDrag(true);
        s->SetPhotoIndex(m_filmIndex);
        s->AddStage();
    }
    // Reset only after the sheet has taken the index. A save during the slide therefore stores no
    // film, matching the sheet that already has its picture.
    m_filmIndex = -1;
    const platform::Ref<ZovPhotoMachine> self(this);
    // Takes the place of a slide-in still under way and carries on from the sprite's current x.
    AnimateXAxisFilm(kFilmOutX, [self, sheet] {
        ZovPhotoMachine* me = self.Get();
        if (!me) return;
        me->AnimateLight(0);
        me->AnimateAlphaFilm(0, false);
        // The sprite returns to its resting place after it has been made invisible, so the move
        // back is not seen.
        me->SetFilmX(0);
        me->m_isBusy = false;
        if (ZovPaperPhoto* s = sheet.Get()) s->DisableDrag(false);
    });
}

void ZovPhotoMachine::AnimateLight(float to) {
    platform::Node* light = m_machineLight.Get();
    if (!light) return;
    const platform::Ref<platform::Node> target(light);
    // Begins at the current scale, so a change of direction halfway does not jump.
    m_interScale.Start(light->localScale().x, to, kLightTime,
                       [target](float x) {
                           if (platform::Node* n = target.Get()) {
                               platform::Vector3 s = n->localScale();
                               s.x = x;
                               n->SetLocalScale(s);
                           }
                       },
                       {});
}

void ZovPhotoMachine::AnimateAlphaFilm(float to, bool withAnimation) {
    platform::SpriteRenderer* film = m_insertedFilmObj.Get();
    if (!film) return;
    if (!withAnimation) {
        // A fade left running would overwrite the alpha set here on its next step.
        m_interAlpha.inter.reset();
        home::SetAlpha(film, to);
        return;
    }
    const platform::Ref<platform::SpriteRenderer> target(film);
    m_interAlpha.Start(film->color().a, to, kFilmFadeTime, [target](float a) { home::SetAlpha(target.Get(), a); }, {});
}

void ZovPhotoMachine::AnimateXAxisFilm(float to, std::function<void()> onDoneAnimate) {
    platform::SpriteRenderer* film = m_insertedFilmObj.Get();
    if (!film) {
        // With nothing to slide the follow-up still runs, otherwise ConsumeFilm would never clear
        // m_isBusy.
        if (onDoneAnimate) onDoneAnimate();
        return;
    }
    const platform::Ref<ZovPhotoMachine> self(this);
    m_interAxis.Start(film->node()->localPosition().x, to, kFilmSlideTime,
                      [self](float x) {
                          if (ZovPhotoMachine* me = self.Get()) me->SetFilmX(x);
                      },
                      std::move(onDoneAnimate));
}

void ZovPhotoMachine::SetFilmX(float x) {
    platform::SpriteRenderer* film = m_insertedFilmObj.Get();
    if (!film) return;
    platform::Vector3 p = film->node()->localPosition();
    p.x = x;
    film->node()->SetLocalPosition(p);
}

ZovPhotoMachineSaveModel ZovPhotoMachine::SaveState(ObjectData*, bool) { return {m_filmIndex}; }

void ZovPhotoMachine::LoadState(const ZovPhotoMachineSaveModel& model) {
    // Every negative index becomes -1, because OnItemDragged tests for exactly that value. A kept
    // -5 would refuse new films there and yet never count as a film in CheckMachineReady.
    m_filmIndex = model.m_filmIndex < 0 ? -1 : model.m_filmIndex;
    if (m_filmIndex != -1)
        if (platform::SpriteRenderer* film = m_insertedFilmObj.Get()) {
            const platform::Vector3 p = film->node()->localPosition();
            // A restored film appears at rest, with x and y at 0 and its depth kept, instead of
            // sliding in again.
            film->node()->SetLocalPosition({0, 0, p.z});
            home::SetAlpha(film, 255);
        }
    CheckMachineReady();
}
