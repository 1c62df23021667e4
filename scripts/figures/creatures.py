"""Figures seen in the library but not on the board: the skeleton warrior and the red dragon.

They follow the enemies' rules (root at the feet, facing right, a `pose` part carrying the body,
idle / attack / die with the blow at "shoot"), so either could stand on a block later."""
from figlib import Figure

SHOOT = 0.4
BONE = "E8E2D0"
BONE_DARK = "C9C0A6"
RUST = "A8623A"
RUST_DARK = "7A4428"


def limb(w_top, w_bot, length):
    return [[-w_top / 2, 0.03], [w_top / 2, 0.03], [w_bot / 2, -length], [-w_bot / 2, -length]]


def skeleton_warrior():
    f = Figure("skeleton_warrior")
    f.part("root")
    f.part("shadow", "root", shape="ellipse", size=(0.52, 0.13), colour="00000040", z=0, outline=False)
    f.part("pose", "root")
    f.part("hip", "pose", pos=(0, 0.27))
    f.part("legB", "hip", pos=(-0.06, 0), shape="polygon", points=limb(0.05, 0.045, 0.22), colour=BONE_DARK, z=1)
    f.part("footB", "legB", pos=(0.02, -0.235), shape="ellipse", size=(0.12, 0.05), colour=BONE_DARK, z=1)
    # the round shield is strapped to the back arm, behind the body
    f.part("armB", "hip", pos=(-0.07, 0.3), rot=-15, shape="polygon", points=limb(0.045, 0.04, 0.17),
           colour=BONE_DARK, z=2)
    f.part("shield", "armB", pos=(-0.02, -0.16), shape="ellipse", size=(0.3, 0.32), colour="6E4A2E", z=2)
    f.part("shieldRim", "shield", shape="ellipse", size=(0.22, 0.24), colour="8A5E3A", z=2, outline=False)
    f.part("shieldBoss", "shield", shape="ellipse", size=(0.08, 0.08), colour=RUST, z=2)
    f.part("spine", "hip", pos=(0, 0.16), shape="rect", size=(0.05, 0.32), colour=BONE_DARK, z=3)
    f.part("pelvis", "hip", pos=(0, 0.0), shape="polygon",
           points=[[-0.12, 0.04], [0.12, 0.04], [0.08, -0.05], [0.0, -0.02], [-0.08, -0.05]], colour=BONE, z=4)
    f.part("ribs", "hip", pos=(0, 0.2), shape="ellipse", size=(0.24, 0.2), colour=BONE, z=5)
    for i, y in enumerate((0.04, -0.01, -0.06)):
        f.part("rib%d" % i, "ribs", pos=(0, y), shape="rect", size=(0.2 - 0.03 * i, 0.018), colour="8C846E",
               z=5, outline=False)
    # a rusty breastplate half covers the ribs, the armour of old
    f.part("plate", "hip", pos=(0.05, 0.22), shape="polygon",
           points=[[-0.04, 0.1], [0.09, 0.08], [0.11, -0.04], [0.04, -0.12], [-0.04, -0.1]], colour=RUST, z=6)
    f.part("plateDent", "plate", pos=(0.04, 0.0), shape="ellipse", size=(0.04, 0.03), colour=RUST_DARK, z=6,
           outline=False)
    f.part("legF", "hip", pos=(0.06, 0), shape="polygon", points=limb(0.05, 0.045, 0.22), colour=BONE, z=7)
    f.part("footF", "legF", pos=(0.02, -0.235), shape="ellipse", size=(0.12, 0.05), colour=BONE, z=7)
    f.part("head", "hip", pos=(0.02, 0.46))
    f.part("skull", "head", shape="ellipse", size=(0.3, 0.28), colour=BONE, z=8)
    f.part("jaw", "head", pos=(0.04, -0.14), shape="rect", size=(0.15, 0.06), colour=BONE_DARK, z=8)
    f.part("teeth", "jaw", pos=(0, 0.02), shape="rect", size=(0.12, 0.015), colour="8C846E", z=8, outline=False)
    f.part("socket", "head", pos=(0.07, -0.01), shape="ellipse", size=(0.09, 0.1), colour="2B2238", z=9,
           outline=False)
    f.part("eye", "socket", shape="ellipse", size=(0.04, 0.045), colour="5FE0C8", z=10, outline=False)
    f.part("nose", "head", pos=(0.12, -0.07), shape="polygon", points=[[-0.015, 0], [0.015, 0], [0, 0.03]],
           colour="2B2238", z=9, outline=False)
    f.part("helm", "head", pos=(-0.01, 0.08), shape="polygon",
           points=[[-0.17, -0.03], [0.17, -0.03], [0.15, 0.06], [0.07, 0.12], [-0.07, 0.12], [-0.15, 0.06]],
           colour=RUST, z=11)
    f.part("helmRidge", "helm", pos=(0, 0.13), shape="rect", size=(0.04, 0.07), colour=RUST_DARK, z=11)
    f.part("armF", "hip", pos=(0.06, 0.3), rot=20, shape="polygon", points=limb(0.045, 0.04, 0.17), colour=BONE,
           z=13)
    f.part("handF", "armF", pos=(0, -0.18), shape="ellipse", size=(0.06, 0.06), colour=BONE, z=15)
    f.part("sword", "handF", rot=-30)
    f.part("grip", "sword", shape="rect", size=(0.035, 0.1), colour="4A3A2A", z=14)
    f.part("guard", "sword", pos=(0, 0.05), shape="rect", size=(0.13, 0.035), colour=RUST_DARK, z=16)
    f.part("blade", "sword", pos=(0, 0.07), shape="polygon",
           points=[[-0.028, 0.0], [0.028, 0.0], [0.028, 0.14], [0.018, 0.17], [0.028, 0.2], [0.028, 0.32],
                   [0.0, 0.37], [-0.028, 0.32]], colour="B0A89A", z=14)

    a = f.anim("idle", 1.4, loop=True)
    # a rattling stance: the bones bob and the jaw chatters twice per breath
    a.track("hip", "position", [(0, (0, 0)), (0.35, (0, -0.015)), (0.7, (0, 0)), (1.05, (0, -0.015)), (1.4, (0, 0))])
    a.track("jaw", "position", [(0, (0, 0)), (0.18, (0, -0.025)), (0.35, (0, 0)), (0.88, (0, 0)),
                                (1.05, (0, -0.025)), (1.22, (0, 0)), (1.4, (0, 0))])
    a.track("head", "rotation", [(0, 0), (0.7, -5), (1.4, 0)])
    a.track("armF", "rotation", [(0, 0), (0.7, -7), (1.4, 0)])
    a.track("armB", "rotation", [(0, 0), (0.7, 6), (1.4, 0)])
    a.track("sword", "rotation", [(0, 0), (0.7, 6), (1.4, 0)])
    a.track("eye", "scale", [(0, (1, 1)), (0.7, (1.35, 1.35)), (1.4, (1, 1))])
    a.track("eye", "alpha", [(0, 1.0), (0.7, 0.6), (1.4, 1.0)])
    a.track("shadow", "scale", [(0, (1, 1)), (0.7, (1.04, 1)), (1.4, (1, 1))])

    a = f.anim("attack", 0.7, loop=False, events=[("shoot", SHOOT)])
    a.track("armF", "rotation", [(0, 0), (0.22, 160), (SHOOT, 60), (0.52, 55), (0.7, 0)])
    a.track("sword", "rotation", [(0, 0), (0.22, 0), (SHOOT, -140), (0.52, -135), (0.7, 0)])
    a.track("hip", "position", [(0, (0, 0)), (0.22, (-0.04, 0)), (SHOOT, (0.1, -0.02)), (0.52, (0.1, -0.02)),
                                (0.7, (0, 0))])
    a.track("legF", "rotation", [(0, 0), (SHOOT, 26), (0.52, 26), (0.7, 0)])
    a.track("legB", "rotation", [(0, 0), (SHOOT, -24), (0.52, -24), (0.7, 0)])
    a.track("armB", "rotation", [(0, 0), (0.22, -25), (SHOOT, 25), (0.7, 0)])
    a.track("jaw", "position", [(0, (0, 0)), (0.22, (0, -0.04)), (SHOOT, (0, 0)), (0.7, (0, 0))])
    a.track("head", "rotation", [(0, 0), (0.22, 8), (SHOOT, -8), (0.7, 0)])

    a = f.anim("die", 1.2, loop=False)
    # the bones come apart: the skull drops and rolls away, the body folds into a heap
    a.track("skull", "colour", [(0, "FFFFFF"), (0.08, "FF9A9A"), (0.3, "FFFFFF")])
    a.track("head", "position", [(0, (0, 0)), (0.15, (0, 0.05)), (0.55, (0.16, -0.4))])
    a.track("head", "rotation", [(0, 0), (0.15, 10), (0.55, -120)])
    a.track("hip", "position", [(0, (0, 0)), (0.15, (0, 0.02)), (0.6, (0, -0.18))])
    a.track("hip", "scale", [(0, (1, 1)), (0.15, (1, 1)), (0.6, (1.2, 0.55))])
    a.track("armF", "rotation", [(0, 0), (0.2, 40), (0.6, 100)])
    a.track("sword", "rotation", [(0, 0), (0.6, 70)])
    a.track("armB", "rotation", [(0, 0), (0.2, -30), (0.6, -70)])
    a.fade_all(0.55, 1.1)
    return f


RED = "C8382E"
RED_DARK = "8E2420"
SCALE_GOLD = "F2B84E"
HORN = "F4EBD0"


def red_dragon():
    f = Figure("red_dragon")
    f.part("root")
    f.part("shadow", "root", shape="ellipse", size=(0.95, 0.2), colour="00000040", z=0, outline=False)
    f.part("pose", "root")
    f.part("body", "pose", pos=(-0.02, 0.38))
    f.part("wingB", "body", pos=(-0.02, 0.18), rot=8, shape="polygon",
           points=[[0.04, 0.0], [0.0, 0.2], [-0.14, 0.5], [-0.3, 0.56], [-0.3, 0.4], [-0.42, 0.38],
                   [-0.38, 0.22], [-0.46, 0.14], [-0.2, 0.02]], colour=RED_DARK, z=1)
    f.part("tail", "body", pos=(-0.22, -0.08), shape="polygon",
           points=[[0.06, 0.09], [0.02, -0.09], [-0.2, -0.2], [-0.4, -0.22], [-0.5, -0.14], [-0.36, -0.12],
                   [-0.18, -0.06]], colour=RED, z=2)
    f.part("tailTip", "tail", pos=(-0.52, -0.14), rot=20, shape="polygon",
           points=[[0.04, 0.0], [-0.06, 0.07], [-0.12, 0.0], [-0.06, -0.07]], colour=RED_DARK, z=2)
    f.part("legB", "body", pos=(-0.12, -0.16), shape="polygon", points=limb(0.12, 0.09, 0.16), colour=RED_DARK,
           z=3)
    f.part("clawB", "legB", pos=(0.03, -0.17), shape="ellipse", size=(0.14, 0.06), colour=RED_DARK, z=3)
    f.part("torso", "body", shape="ellipse", size=(0.6, 0.42), colour=RED, z=4)
    f.part("belly", "torso", pos=(0.08, -0.06), shape="ellipse", size=(0.38, 0.26), colour=SCALE_GOLD, z=5)
    for i, x in enumerate((-0.09, 0.0, 0.09)):
        f.part("plate%d" % i, "belly", pos=(x, 0.0), shape="rect", size=(0.015, 0.2), colour="D89A34", z=5,
               outline=False)
    f.part("spines", "torso", pos=(-0.06, 0.2), shape="polygon",
           points=[[-0.2, -0.02], [-0.16, 0.07], [-0.1, -0.0], [-0.04, 0.08], [0.02, 0.0], [0.08, 0.08],
                   [0.12, -0.02]], colour=RED_DARK, z=3)
    f.part("legF", "body", pos=(0.12, -0.16), shape="polygon", points=limb(0.13, 0.1, 0.16), colour=RED, z=6)
    f.part("clawF", "legF", pos=(0.03, -0.17), shape="ellipse", size=(0.15, 0.065), colour=RED, z=6)
    f.part("neck", "body", pos=(0.2, 0.1), shape="polygon",
           points=[[-0.08, -0.06], [0.1, 0.0], [0.16, 0.26], [0.04, 0.3], [-0.06, 0.1]], colour=RED, z=7)
    f.part("head", "neck", pos=(0.12, 0.32))
    f.part("hornB", "head", pos=(-0.06, 0.08), rot=20, shape="polygon",
           points=[[-0.03, 0.0], [0.03, 0.0], [-0.06, 0.16]], colour=HORN, z=7)
    f.part("skull", "head", shape="ellipse", size=(0.26, 0.22), colour=RED, z=8)
    f.part("jaw", "head", pos=(0.1, -0.07))
    f.part("jawBone", "jaw", pos=(0.06, 0.0), shape="polygon",
           points=[[-0.08, 0.03], [0.14, 0.02], [0.14, -0.02], [-0.06, -0.05]], colour=RED_DARK, z=8)
    f.part("snout", "head", pos=(0.16, -0.02), shape="polygon",
           points=[[-0.08, 0.07], [0.1, 0.04], [0.13, -0.01], [0.12, -0.05], [-0.08, -0.05]], colour=RED, z=9)
    f.part("nostril", "snout", pos=(0.09, 0.02), shape="ellipse", size=(0.025, 0.018), colour="2B2238", z=9,
           outline=False)
    f.part("hornF", "head", pos=(0.0, 0.09), rot=25, shape="polygon",
           points=[[-0.035, 0.0], [0.035, 0.0], [-0.05, 0.19]], colour=HORN, z=10)
    f.part("eye", "head", pos=(0.06, 0.03), shape="ellipse", size=(0.08, 0.065), colour="FFE14A", z=10)
    f.part("pupil", "eye", pos=(0.01, 0), shape="rect", size=(0.016, 0.05), colour="2B2238", z=11, outline=False)
    f.part("brow", "head", pos=(0.05, 0.075), rot=-12, shape="rect", size=(0.13, 0.03), colour=RED_DARK, z=11)
    # breath: stays a speck until the attack blows it out of the mouth
    f.part("flame", "head", pos=(0.32, -0.05), scale=(0.01, 0.01))
    f.part("flameOuter", "flame", pos=(0.14, 0), shape="polygon",
           points=[[-0.16, 0.0], [0.0, 0.1], [0.22, 0.08], [0.3, 0.0], [0.22, -0.08], [0.0, -0.1]],
           colour="F28C28", z=12, outline=False)
    f.part("flameInner", "flame", pos=(0.12, 0), shape="polygon",
           points=[[-0.12, 0.0], [0.0, 0.05], [0.16, 0.04], [0.2, 0.0], [0.16, -0.04], [0.0, -0.05]],
           colour="FFE14A", z=13, outline=False)
    f.part("wingF", "body", pos=(0.02, 0.16), rot=-4, shape="polygon",
           points=[[0.06, 0.0], [0.04, 0.24], [-0.08, 0.56], [-0.24, 0.62], [-0.24, 0.46], [-0.38, 0.44],
                   [-0.34, 0.28], [-0.44, 0.2], [-0.16, 0.02]], colour="E0584A", z=14)
    f.part("wingStrut", "wingF", pos=(-0.08, 0.3), rot=-35, shape="rect", size=(0.03, 0.5), colour=RED_DARK,
           z=14, outline=False)

    a = f.anim("idle", 2.0, loop=True)
    # slow, heavy breathing; the wings lift and settle, the tail swishes, smoke-free at rest
    a.track("torso", "scale", [(0, (1, 1)), (1.0, (1.03, 1.05)), (2.0, (1, 1))])
    a.track("body", "position", [(0, (0, 0)), (1.0, (0, 0.02)), (2.0, (0, 0))])
    a.track("wingF", "rotation", [(0, 0), (1.0, -10), (2.0, 0)])
    a.track("wingB", "rotation", [(0, 0), (1.0, 9), (2.0, 0)])
    a.track("tail", "rotation", [(0, 0), (0.5, 6), (1.0, 0), (1.5, -6), (2.0, 0)])
    a.track("neck", "rotation", [(0, 0), (1.0, 4), (2.0, 0)])
    a.track("head", "rotation", [(0, 0), (1.0, -5), (2.0, 0)])
    a.track("jaw", "rotation", [(0, 0), (0.9, 0), (1.1, -8), (1.4, 0), (2.0, 0)])
    a.track("shadow", "scale", [(0, (1, 1)), (1.0, (1.03, 1)), (2.0, (1, 1))])

    a = f.anim("attack", 0.8, loop=False, events=[("shoot", SHOOT)])
    # rears back, then throws its head forward and breathes fire as the blow lands
    a.track("neck", "rotation", [(0, 0), (0.24, 22), (SHOOT, -14), (0.6, -12), (0.8, 0)])
    a.track("head", "rotation", [(0, 0), (0.24, 14), (SHOOT, -10), (0.6, -8), (0.8, 0)])
    a.track("jaw", "rotation", [(0, 0), (0.24, -6), (SHOOT, -28), (0.6, -26), (0.8, 0)])
    # keys multiply the part's own 0.01, so 100 is full size
    a.track("flame", "scale", [(0, (1, 1)), (0.3, (1, 1)), (SHOOT, (120, 110)), (0.6, (100, 90)), (0.72, (1, 1))])
    a.track("body", "position", [(0, (0, 0)), (0.24, (-0.05, 0.03)), (SHOOT, (0.06, 0)), (0.6, (0.05, 0)),
                                 (0.8, (0, 0))])
    a.track("wingF", "rotation", [(0, 0), (0.24, -25), (SHOOT, 10), (0.8, 0)])
    a.track("wingB", "rotation", [(0, 0), (0.24, 22), (SHOOT, -8), (0.8, 0)])
    a.track("tail", "rotation", [(0, 0), (0.24, -10), (SHOOT, 12), (0.8, 0)])

    a = f.anim("die", 1.3, loop=False)
    a.track("torso", "colour", [(0, "FFFFFF"), (0.08, "FF9A9A"), (0.3, "FFFFFF")])
    a.track("pose", "rotation", [(0, 0), (0.12, 6), (0.7, -20)])
    a.track("body", "position", [(0, (0, 0)), (0.12, (-0.03, 0.04)), (0.7, (0, -0.14))])
    a.track("neck", "rotation", [(0, 0), (0.3, 20), (0.8, -50)])
    a.track("head", "rotation", [(0, 0), (0.8, -30)])
    a.track("wingF", "rotation", [(0, 0), (0.7, 30)])
    a.track("wingB", "rotation", [(0, 0), (0.7, -25)])
    a.track("shadow", "scale", [(0, (1, 1)), (0.7, (1.2, 1))])
    a.fade_all(0.7, 1.25)
    return f


FIGURES = {"skeleton_warrior": skeleton_warrior, "red_dragon": red_dragon}
